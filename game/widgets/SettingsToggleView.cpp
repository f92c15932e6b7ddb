/*
 * Runs the settings panel: its toggle slides the options in and out, and a touch on the game area
 * closes them. Inside the panel, one switch sets vibration and one button opens the privacy
 * settings. The toggle's value is the open state, so code that sets it silently has to call Show
 * itself to keep the panel in step. Inject must have run before the vibration switch or the
 * privacy button is used.
 */
#include "game/widgets/SettingsToggleView.h"

#include "engine/async/Tween.h"
#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/feedback/FeedbackController.h"
#include "game/input/TouchEventProvider.h"
#include "game/publisher/KestrixMediator.h"
#include "game/screens/UiTweens.h"
#include "game/shared/DataModel.h"
#include "game/shared/SoundEffects.h"
#include "game/shared/SoundNames.h"

namespace game {

void SettingsToggleView::Inject(engine::Injector& injector) {
    _dataModel = &injector.Resolve<DataModel>();
    _feedbackController = &injector.Resolve<FeedbackController>();
    _kestrixMediator = &injector.Resolve<KestrixMediator>();
}

void SettingsToggleView::OnCreate() {
    _toggle = GetComponent<engine::Toggle>();
    if (_toggle) valueToken = _toggle->ValueChanged.Subscribe([this](bool isOn) { Show(isOn); });
    if (vibrationToggle)
        vibrationToggle->ValueChanged.Subscribe([this](bool isOn) { ToggleVibration(isOn); });
    // The switches are toggles, not responsive buttons: they tap for themselves.
    for (engine::Toggle* toggle : {_toggle.Get(), vibrationToggle.Get()}) {
        if (toggle) toggle->ValueChanged.Subscribe([](bool) { SoundEffects::Play(SoundNames::Tap); });
    }
    if (privacyButton) privacyButton->Click.Subscribe([this] { ShowGdprSettings(); });
    if (_touchEventProvider) {
        touchToken = _touchEventProvider->PointerDown.Subscribe([this] { OnGameAreaTouched(); });
    }
}

void SettingsToggleView::OnEnable() {
    // Each enabling starts closed. The value is set silently, so no tap sounds and no slide
    // starts; the next line puts the panel in place at once.
    if (_toggle) _toggle->SetIsOnWithoutNotify(false);
    Show(false, false);
}

void SettingsToggleView::OnDestroy() {
    // The tokens kept in OnCreate identify these handlers, which hold a bare this and must not be
    // called once the view is gone.
    if (_toggle) _toggle->ValueChanged.Unsubscribe(valueToken);
    if (_touchEventProvider) _touchEventProvider->PointerDown.Unsubscribe(touchToken);
}

bool SettingsToggleView::IsOpen() const {
    return _toggle && _toggle->IsOn();
}

void SettingsToggleView::Show(bool isOn, bool animated) {
    if (!_options) return;
    engine::RectTransform& panel = *_options;
    // Stops a slide under way and its completion, which would otherwise switch off a panel
    // reopened while it was closing.
    engine::Tween::KillAll(panel);
    const float target = isOn ? _onAnchorPosition : _offAnchorPosition;
    if (!animated) {
        panel.gameObject().SetActive(isOn);
        panel.anchoredPosition.y = target;
        return;
    }
    // Active in both directions: an opening panel has to be visible as it slides, and a closing
    // one stays so until it arrives.
    panel.gameObject().SetActive(true);
    engine::Tween slide = UiTweens::AnchorPosY(panel, target, _duration).SetEase(_ease);
    if (isOn) return;
    engine::Ref<engine::RectTransform> closed(&panel);
    slide.OnComplete([closed] {
        if (closed) closed->gameObject().SetActive(false);
    });
}

void SettingsToggleView::OnGameAreaTouched() {
    // Touches while the panel is closed are ignored; past this check the toggle is known to exist.
    if (!IsOpen()) return;
    _toggle->SetIsOnWithoutNotify(false);
    Show(false, true);
}

void SettingsToggleView::ToggleVibration(bool isOn) {
    // Both are told: the feedback controller for the haptics themselves, the data model for the
    // setting that HapticToggleView reads when it is created.
    _feedbackController->SetIsHapticEnabled(isOn);
    _dataModel->SetIsHapticEnabled(isOn);
}

void SettingsToggleView::ShowGdprSettings() {
    _kestrixMediator->ToggleShowGdprSettings();
}

void SettingsToggleView::Register(engine::TypeRegistry& types) {
    using Self = SettingsToggleView;
    types.Component<Self>("SettingsToggleView")
        .Field("_touchEventProvider", &Self::_touchEventProvider)
        .Field("_options", &Self::_options)
        .Field("_onAnchorPosition", &Self::_onAnchorPosition)
        .Field("_offAnchorPosition", &Self::_offAnchorPosition)
        .Field("_duration", &Self::_duration)
        .Field("_ease", &Self::_ease)
        .Field("vibrationToggle", &Self::vibrationToggle)
        .Field("privacyButton", &Self::privacyButton);
}

}  // namespace game
