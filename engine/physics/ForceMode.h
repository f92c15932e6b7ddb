#pragma once

namespace engine {

// How Rigidbody::AddForce and AddTorque read their vector.
enum class ForceMode {
    Force,           // newtons, spread over the next step: mass matters
    Acceleration,    // metres per second squared over the next step: mass does not matter
    Impulse,         // newton-seconds, at once: mass matters
    VelocityChange,  // metres per second, at once: mass does not matter
};

}  // namespace engine
