/*
 * Registers the tuning values as a record, each under its field's name, which lets the floating
 * joystick's installer carry them as a field of its own record.
 */
#include "game/input/FloatingJoystickSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void FloatingJoystickSettings::Register(engine::TypeRegistry& types) {
    types.Record<FloatingJoystickSettings>("FloatingJoystickSettings")
        .Field("maxSpeedSwipeLength", &FloatingJoystickSettings::maxSpeedSwipeLength)
        .Field("followTouchSpeed", &FloatingJoystickSettings::followTouchSpeed);
}

}  // namespace game
