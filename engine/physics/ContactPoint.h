#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;

// One point where two colliders touch, seen from the receiving side.
struct ContactPoint {
    vec3 point{0.f};         // world position, midway between the two surfaces
    vec3 normal{0.f};        // unit, pointing from the other collider towards this one
    float separation = 0.f;  // distance between the surfaces; negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
