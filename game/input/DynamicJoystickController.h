#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/input/IJoystickController.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class DynamicJoystick;

// The player's joystick source on the joystick template: the widget's direction, normalised, and
// the length of its axes.
class DynamicJoystickController : public engine::Component, public IJoystickController {
  public:
    // Authored; the widget on the same object when left unset.
    engine::Ref<DynamicJoystick> dynamicJoystick;

    engine::vec2 Direction() const override;
    float Magnitude() const override;

    void OnCreate() override;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
