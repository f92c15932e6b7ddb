#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Collider;

// A collider's primitive in world space, with its object's scale applied:
// what the simulation's shapes are built from and what bounds and closest
// points are measured on.
struct ColliderGeometry {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    vec3 center{0.f};
    quat rotation{1.f, 0.f, 0.f, 0.f};
    vec3 halfExtents{0.5f};   // box
    float radius = 0.5f;      // sphere, capsule
    float halfSegment = 0.f;  // capsule: half the distance between its two cap centres
    int axis = 1;             // capsule: the local axis of the segment (0 x, 1 y, 2 z)

    static ColliderGeometry Of(const Collider& collider);
    // The same primitive from a local description and a world pose and scale.
    static ColliderGeometry Make(const ColliderShape& shape, const vec3& worldCenter, const quat& rotation,
                                 const vec3& lossyScale);

    Bounds WorldBounds() const;
    vec3 ClosestPoint(const vec3& position) const;
    // Same shape and size (pose aside), within a small tolerance.
    bool SameSize(const ColliderGeometry& other) const;
    vec3 SegmentAxis() const;
};

}  // namespace engine
