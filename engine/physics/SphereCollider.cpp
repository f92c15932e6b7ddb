/*
 * Stores a sphere's local centre and radius, calls ShapeChanged() after each edit, and packs both
 * into a ColliderShape on request.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SphereCollider::SetCenter(vec3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    if (radius < 0.f)
        Log::Warning(TypeName(), "'" + name() + "': a negative radius is taken as its magnitude");
    // The sign is dropped after the warning, so -0.5 is stored as 0.5.
    radius_ = std::abs(radius);
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = center_;
    shape.radius = radius_;
    return shape;
}

}  // namespace engine
