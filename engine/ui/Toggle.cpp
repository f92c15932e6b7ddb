/*
 * Flips an on/off state on clicks while interactable and enables or disables a graphic to match.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    // Raised last, so listeners find isOn and the graphic already updated.
    ValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ShowState();
}

void Toggle::OnEnable() {
    ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

}  // namespace engine
