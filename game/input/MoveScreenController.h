#pragma once

#include "engine/scene/Ref.h"
#include "game/screens/ScreenController.h"

namespace engine {
class CanvasGroup;
}

namespace game {

struct Settings;

// The full-screen panel that takes the steering touches. The game flow shows and hides the
// joystick picture on it without touching the panel's input. The joystick itself comes with the
// input issue.
class MoveScreenController : public ScreenController {
  public:
    std::string_view TypeName() const override { return "MoveScreenController"; }

    // Authored: the group that holds the joystick picture.
    engine::Ref<engine::CanvasGroup> joystickGraphic;

    bool IsJoystickGraphicEnabled() const { return joystickGraphicEnabled; }
    // Fades the picture in or out over the settings' joystick fade time (at once when `instantly`).
    void SetJoystickGraphicEnabled(bool enabled, bool instantly);

    void Inject(engine::Injector& injector) override;

  private:
    const Settings* settings = nullptr;
    bool joystickGraphicEnabled = true;
};

}  // namespace game
