#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// Base of the controls: whether it takes input, and the tint of its target
// graphic for the normal, pressed and disabled looks. A control is interactable
// when its own flag and every canvas group above it say so.
class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    // The graphic that shows the state; the graphic on the same object when unset.
    Ref<Graphic> targetGraphic;
    Color normalColor = Colors::White;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Update() override;
    void OnDisable() override;

  protected:
    Graphic* Target() const;

  private:
    bool pressed_ = false;
};

}  // namespace engine
