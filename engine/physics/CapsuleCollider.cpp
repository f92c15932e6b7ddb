/*
 * Holds a capsule's parameters and hands them out as a ColliderShape. Each setter stores its value
 * first and then calls ShapeChanged, so a rebuild that reads Shape() finds the new one.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CapsuleCollider::SetCenter(vec3 center) {
    center_ = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    if (radius < 0.f)
        Log::Warning(TypeName(), "'" + name() + "': a negative radius is taken as its magnitude");
    // The magnitude is stored after the warning: -0.5 becomes 0.5, so Shape() never hands out a
    // negative radius.
    radius_ = std::abs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height < 0.f)
        Log::Warning(TypeName(), "'" + name() + "': a negative height is taken as its magnitude");
    height_ = std::abs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    ShapeChanged();
}

// The box-only size keeps its default, since a capsule is told by radius, height and direction.
ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = center_;
    shape.radius = radius_;
    shape.height = height_;
    shape.direction = direction_;
    return shape;
}

}  // namespace engine
