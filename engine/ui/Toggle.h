#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch: a click flips it; `graphic` (a check mark) shows while on.
class Toggle : public Selectable {
  public:
    bool isOn = true;
    Ref<Graphic> graphic;

    Event<bool> ValueChanged;

    bool IsOn() const { return isOn; }
    // Raises ValueChanged when the value changes.
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    void OnEnable() override;
    void OnPointerClick(const PointerEvent& event) override;

  private:
    void ShowState();
};

}  // namespace engine
