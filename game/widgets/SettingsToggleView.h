#pragma once

#include <cstdint>
#include <string_view>

#include "engine/async/Ease.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Toggle;
class TypeRegistry;
}  // namespace engine

namespace game {

class DataModel;
class FeedbackController;
class KestrixMediator;
class TouchEventProvider;

// The settings drop-down of the main menu: its toggle slides the options
// panel down (open) or up (closed); touching the game area closes it; the
// panel's vibration switch and privacy button call ToggleVibration and
// ShowGdprSettings. The panel is closed whenever the menu comes up.
class SettingsToggleView : public engine::Component, public engine::Injectable {
  public:
    // Authored.
    engine::Ref<TouchEventProvider> _touchEventProvider;
    engine::Ref<engine::RectTransform> _options;
    float _onAnchorPosition = 0.f;
    float _offAnchorPosition = 0.f;
    float _duration = 0.25f;
    engine::Ease _ease = engine::Ease::OutQuad;
    // The panel's controls: the vibration switch and the privacy button.
    engine::Ref<engine::Toggle> vibrationToggle;
    engine::Ref<engine::Button> privacyButton;

    // Opens (true) or closes the panel, animated.
    void Show(bool isOn) { Show(isOn, true); }
    void Show(bool isOn, bool animated);
    // Vibration on or off, for the feedback and in the saved player data.
    void ToggleVibration(bool isOn);
    // The publisher's privacy settings window.
    void ShowGdprSettings();

    bool IsOpen() const;

    // The player data, the feedback controller and the ads mediator.
    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

    static void Register(engine::TypeRegistry& types);

  private:
    void OnGameAreaTouched();

    engine::Ref<engine::Toggle> _toggle;
    DataModel* _dataModel = nullptr;
    FeedbackController* _feedbackController = nullptr;
    KestrixMediator* _kestrixMediator = nullptr;
    uint64_t valueToken = 0;
    uint64_t touchToken = 0;
};

}  // namespace game
