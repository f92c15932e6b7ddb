/*
 * Sets the toggle on its object from the saved haptic setting, then swaps the picture at each
 * change of value. It only reads the setting and does not store changes. Inject has to come before
 * OnCreate for the saved value to be used; otherwise the switch starts on.
 */
#include "game/widgets/HapticToggleView.h"

#include "engine/di/Injector.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/shared/DataModel.h"

namespace game {

void HapticToggleView::Inject(engine::Injector& injector) {
    _dataModel = &injector.Resolve<DataModel>();
}

void HapticToggleView::OnCreate() {
    _toggle = GetComponent<engine::Toggle>();
    if (!_toggle) return;
    _toggle->ValueChanged.Subscribe([this](bool isOn) { ShowValue(isOn); });
    const bool isOn = _dataModel ? _dataModel->IsHapticEnabled() : true;
    // Set silently, so the subscription above does not run and the picture must be matched by
    // hand.
    _toggle->SetIsOnWithoutNotify(isOn);
    ShowValue(isOn);
}

engine::Image* HapticToggleView::Picture() const {
    return GetComponent<engine::Image>();
}

void HapticToggleView::ShowValue(bool isOn) const {
    engine::Image* picture = Picture();
    if (!picture) return;
    const auto& sprite = isOn ? _onSprite : _offSprite;
    if (sprite) picture->SetSprite(sprite);
}

void HapticToggleView::Register(engine::TypeRegistry& types) {
    types.Component<HapticToggleView>("HapticToggleView")
        .Field("_onSprite", &HapticToggleView::_onSprite)
        .Field("_offSprite", &HapticToggleView::_offSprite);
}

}  // namespace game
