/*
 * Turns pointer presses and the interactable state into a tint on the target graphic. The pointer
 * handlers only record the press; Update picks the colour, so a change of state shows at its next
 * run.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEvent&) {
    pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void Selectable::Update() {
    Graphic* target = Target();
    if (!target) return;
    const bool usable = IsInteractable();
    // Disabled wins over pressed: a control switched off mid-press shows disabledColor.
    target->SetTint(!usable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* target = Target()) target->SetTint(normalColor);
}

}  // namespace engine
