/*
 * Adapts a DynamicJoystick widget to the joystick interface, splitting its vector into a unit
 * direction and a length. Without a widget both read zero.
 */
#include "game/input/DynamicJoystickController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/input/DynamicJoystick.h"

namespace game {

void DynamicJoystickController::OnCreate() {
    // A reference set beforehand wins over the lookup on this object.
    if (dynamicJoystick) return;
    if (auto* widget = gameObject().GetComponent<DynamicJoystick>())
        dynamicJoystick = engine::Ref<DynamicJoystick>(widget);
}

engine::vec2 DynamicJoystickController::Direction() const {
    if (!dynamicJoystick) return engine::vec2(0.f);
    const engine::vec2 direction = dynamicJoystick->Direction();
    // Zero has no direction and cannot be normalised, so it is returned as zero. A widget at (0.3,
    // 0.4) gives (0.6, 0.8) here and 0.5 from Magnitude.
    return glm::length(direction) > 0.f ? glm::normalize(direction) : engine::vec2(0.f);
}

float DynamicJoystickController::Magnitude() const {
    if (!dynamicJoystick) return 0.f;
    return glm::length(engine::vec2(dynamicJoystick->Horizontal(), dynamicJoystick->Vertical()));
}

void DynamicJoystickController::Register(engine::TypeRegistry& types) {
    types.Component<DynamicJoystickController>("DynamicJoystickController")
        .Field("dynamicJoystick", &DynamicJoystickController::dynamicJoystick);
}

}  // namespace game
