/*
 * Holds a box's center and size and describes them as a ColliderShape on request. Both setters
 * store the value before calling ShapeChanged, so a shape read from then on is current.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void BoxCollider::SetCenter(vec3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(vec3 size) {
    if (size.x < 0.f || size.y < 0.f || size.z < 0.f) {
        Log::Warning(TypeName(), "'" + name() + "': a negative size is taken as its magnitude");
    }
    // A size of (-2, 1, 3) is stored as (2, 1, 3).
    size_ = glm::abs(size);
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = center_;
    shape.size = size_;
    return shape;
}

}  // namespace engine
