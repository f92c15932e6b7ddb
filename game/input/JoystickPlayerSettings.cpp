/*
 * Describes the joystick settings record to the type registry, pairing each field name with its
 * member.
 */
#include "game/input/JoystickPlayerSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

// A member left out here keeps its in-class default when the record is read. The movementType
// field uses the enum that RegisterInputTypes registers by name.
void JoystickPlayerSettings::Register(engine::TypeRegistry& types) {
    types.Record<JoystickPlayerSettings>("JoystickPlayerSettings")
        .Field("playerRotationSpeed", &JoystickPlayerSettings::playerRotationSpeed)
        .Field("playerRotationSpeedTopVelocityMultiplier",
               &JoystickPlayerSettings::playerRotationSpeedTopVelocityMultiplier)
        .Field("playerSpeedDeadZonePercentage", &JoystickPlayerSettings::playerSpeedDeadZonePercentage)
        .Field("playerSpeed", &JoystickPlayerSettings::playerSpeed)
        .Field("movementType", &JoystickPlayerSettings::movementType);
}

}  // namespace game
