#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/input/IJoystickController.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class InputController;
struct FloatingJoystickSettings;

// A joystick made from the touch alone, without a widget: the swipe from where the finger landed
// gives the direction and, up to the settings' swipe length, the magnitude; swiping further drags
// the start point after the finger. Its installer binds it under its own type only, so it never
// steers the player in place of the move screen's joystick.
class FloatingJoystickController : public engine::Component,
                                   public engine::Injectable,
                                   public IJoystickController {
  public:
    static void Register(engine::TypeRegistry& types);

    engine::vec2 Direction() const override { return direction; }
    float Magnitude() const override { return magnitude; }
    // Screen pixels where the current swipe is measured from.
    engine::vec2 StartPosition() const { return startPosition; }
    bool IsTouching() const { return touching; }

    void Inject(engine::Injector& injector) override;
    void Update() override;

  private:
    void Follow(engine::vec2 touch, float maxLength);

    engine::Ref<InputController> inputController;
    const FloatingJoystickSettings* settings = nullptr;
    engine::vec2 direction{0.f};
    float magnitude = 0.f;
    engine::vec2 startPosition{0.f};
    bool touching = false;
};

}  // namespace game
