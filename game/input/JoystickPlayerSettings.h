#pragma once

#include "engine/async/ScaledAnimationCurve.h"
#include "game/input/JoystickPlayerMovementTypes.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The joystick mover's tuning, authored in the "Joystick Player Settings Installer" content file.
struct JoystickPlayerSettings {
    static void Register(engine::TypeRegistry& types);

    // Maximum turn rate, degrees per second.
    float playerRotationSpeed = 4000.f;
    // Factor on the turn rate at full deflection.
    float playerRotationSpeedTopVelocityMultiplier = 0.7f;
    // Joystick magnitude below which no speed is set.
    float playerSpeedDeadZonePercentage = 0.1f;
    // Speed by normalised deflection.
    engine::ScaledAnimationCurve playerSpeed;
    JoystickPlayerMovementTypes movementType = JoystickPlayerMovementTypes::MoveForwardDirection;
};

}  // namespace game
