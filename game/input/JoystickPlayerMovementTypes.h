#pragma once

namespace game {

// How the joystick moves the player's body.
enum class JoystickPlayerMovementTypes {
    // Along the body's current facing, turning toward the joystick.
    MoveForwardDirection = 0,
    // Straight in the joystick's direction, turning toward it.
    MoveJoystickDirection = 1,
};

}  // namespace game
