#pragma once

#include "engine/core/Math.h"
#include "engine/physics/CapsuleDirection.h"

namespace engine {

// The primitive a collider describes, in its object's local space before the
// object's scale: what the physics world builds its shapes from.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    vec3 center{0.f};
    vec3 size{1.f};       // box: full edge lengths
    float radius = 0.5f;  // sphere and capsule
    float height = 2.f;   // capsule: end to end, caps included
    CapsuleDirection direction = CapsuleDirection::Y;
};

}  // namespace engine
