#pragma once

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Tuning of the touch-driven floating joystick.
struct FloatingJoystickSettings {
    static void Register(engine::TypeRegistry& types);

    // Swipe length for full deflection, divided by the screen's dots per inch.
    float maxSpeedSwipeLength = 2000.f;
    // How fast the start point catches up with a finger that swipes past full deflection.
    float followTouchSpeed = 50000.f;
};

}  // namespace game
