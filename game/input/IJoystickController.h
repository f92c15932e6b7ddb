#pragma once

#include "engine/core/Math.h"

namespace game {

// Where the player's steering points: a direction on the screen plane (x right, y up/forward) and
// how far the stick is pushed. The move screen's joystick answers for it in the whole game.
class IJoystickController {
  public:
    virtual ~IJoystickController() = default;
    virtual engine::vec2 Direction() const = 0;
    // 0 at rest, 1 at full deflection.
    virtual float Magnitude() const = 0;
};

}  // namespace game
