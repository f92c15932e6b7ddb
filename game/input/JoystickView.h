#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/input/AbstractJoystickView.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace game {

struct Settings;

// The new controls: the joystick rests at its default place, dims while a finger is down and
// returns to its place when the finger lifts.
class JoystickView : public AbstractJoystickView {
  public:
    // Authored: the group that dims, and the joystick graphic (the template's first child when
    // left unset).
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> joystick;

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void OnTouch(bool isTouch) override;
    void ResetJoystickPosition();

    static void Register(engine::TypeRegistry& types);

  private:
    engine::vec2 joystickDefaultPosition{0.f};
    const Settings* settings = nullptr;
};

}  // namespace game
