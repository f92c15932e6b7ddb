#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Where a ray or a swept sphere met a collider.
struct RaycastHit {
    Collider* collider = nullptr;
    vec3 point{0.f};       // world position of the hit
    vec3 normal{0.f};      // surface normal at the hit, unit
    float distance = 0.f;  // along the query's direction from its origin

    // The collider's attached body (nullptr for static scenery) and its transform.
    Rigidbody* rigidbody() const;
    Transform& transform() const;
};

}  // namespace engine
