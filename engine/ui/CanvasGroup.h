#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Fades and gates a whole UI subtree: alpha multiplies down the tree (nested
// groups multiply), `interactable` false disables every button and toggle
// below, `blocksRaycasts` false lets pointers pass through everything below.
class CanvasGroup : public Component {
  public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    // False when an enabled group on the object or one of its ancestors is not interactable.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
