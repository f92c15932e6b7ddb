/*
 * Turns a collider's local shape description plus its object's pose and scale into a world-space
 * primitive, then measures on it. Of() reads the transform and hands over to Make(), which applies
 * the scale and fills in just the size fields that the shape's kind uses. Bounds, closest points
 * and size comparison switch on that same kind and read those fields back. The result keeps no
 * link to the collider, so it has to be made again after the object moves or rescales.
 */
#include "engine/physics/internal/ColliderGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Floor for half extents and radii, so a zero size or scale still gives a primitive with some
// volume.
constexpr float kMinSize = 1e-4f;
constexpr float kSizeTolerance = 1e-5f;

int AxisIndex(CapsuleDirection direction) {
    switch (direction) {
        case CapsuleDirection::X:
            return 0;
        case CapsuleDirection::Z:
            return 2;
        case CapsuleDirection::Y:
            break;
    }
    return 1;
}

// The tolerance is absolute up to magnitude 1 and relative above it: 1000 and 1000.005 match,
// since 0.005 is within 0.01.
bool Near(float a, float b) {
    return std::abs(a - b) <= kSizeTolerance * std::max(1.f, std::max(std::abs(a), std::abs(b)));
}
}  // namespace

ColliderGeometry ColliderGeometry::Of(const Collider& collider) {
    const ColliderShape shape = collider.Shape();
    const Transform& t = collider.transform();
    return Make(shape, t.TransformPoint(shape.center), t.Rotation(), t.LossyScale());
}

ColliderGeometry ColliderGeometry::Make(const ColliderShape& shape, const vec3& worldCenter,
                                        const quat& rotation, const vec3& lossyScale) {
    // Mirrored objects have negative scale; sizes need its magnitude.
    const vec3 scale = glm::abs(lossyScale);
    ColliderGeometry g;
    g.kind = shape.kind;
    g.center = worldCenter;
    g.rotation = rotation;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            g.halfExtents = glm::max(glm::abs(shape.size) * scale * 0.5f, vec3(kMinSize));
            break;
        case ColliderShape::Kind::Sphere:
            // The largest axis scale keeps it a sphere: radius 0.5 under scale (1, 2, 3) becomes
            // 1.5.
            g.radius = std::max(std::abs(shape.radius) * std::max({scale.x, scale.y, scale.z}), kMinSize);
            break;
        case ColliderShape::Kind::Capsule: {
            g.axis = AxisIndex(shape.direction);
            const float along = scale[g.axis];
            // The modulo picks the two axes other than the segment's: for axis 2 these are 0 and
            // 1.
            const float across = std::max(scale[(g.axis + 1) % 3], scale[(g.axis + 2) % 3]);
            g.radius = std::max(std::abs(shape.radius) * across, kMinSize);
            // The height includes both caps: height 2 with radius 0.5 leaves 0.5. A height below
            // the diameter gives 0, which is a sphere.
            g.halfSegment = std::max(std::abs(shape.height) * along * 0.5f - g.radius, 0.f);
            break;
        }
    }
    return g;
}

vec3 ColliderGeometry::SegmentAxis() const {
    vec3 local(0.f);
    local[axis] = 1.f;
    return rotation * local;
}

Bounds ColliderGeometry::WorldBounds() const {
    switch (kind) {
        case ColliderShape::Kind::Box: {
            const mat4 m = glm::mat4_cast(rotation);
            // The matrix columns are the box's axes in world space, and their absolute values add
            // up to its reach. A unit half-extent cube turned 45 degrees about y reaches about
            // 1.414 along x and z.
            const vec3 extent = glm::abs(vec3(m[0])) * halfExtents.x + glm::abs(vec3(m[1])) * halfExtents.y +
                                glm::abs(vec3(m[2])) * halfExtents.z;
            return {center - extent, center + extent};
        }
        case ColliderShape::Kind::Sphere:
            return {center - vec3(radius), center + vec3(radius)};
        case ColliderShape::Kind::Capsule: {
            const vec3 half = glm::abs(SegmentAxis() * halfSegment) + vec3(radius);
            return {center - half, center + half};
        }
    }
    return {center, center};
}

vec3 ColliderGeometry::ClosestPoint(const vec3& position) const {
    switch (kind) {
        case ColliderShape::Kind::Box: {
            // Clamping in the box's own frame leaves a point inside where it is.
            const vec3 local = glm::inverse(rotation) * (position - center);
            return center + rotation * glm::clamp(local, -halfExtents, halfExtents);
        }
        case ColliderShape::Kind::Sphere: {
            const vec3 d = position - center;
            const float length = glm::length(d);
            // A point at the centre has length 0 and returns here, so it never reaches the
            // division.
            return length <= radius ? position : center + d * (radius / length);
        }
        case ColliderShape::Kind::Capsule: {
            const vec3 axisDir = SegmentAxis();
            // The clamp needs a halfSegment that isn't negative, which Make() ensures.
            const float along = std::clamp(glm::dot(position - center, axisDir), -halfSegment, halfSegment);
            const vec3 onSegment = center + axisDir * along;
            const vec3 d = position - onSegment;
            const float length = glm::length(d);
            return length <= radius ? position : onSegment + d * (radius / length);
        }
    }
    return position;
}

bool ColliderGeometry::SameSize(const ColliderGeometry& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case ColliderShape::Kind::Box:
            return Near(halfExtents.x, other.halfExtents.x) && Near(halfExtents.y, other.halfExtents.y) &&
                   Near(halfExtents.z, other.halfExtents.z);
        case ColliderShape::Kind::Sphere:
            return Near(radius, other.radius);
        case ColliderShape::Kind::Capsule:
            return axis == other.axis && Near(radius, other.radius) && Near(halfSegment, other.halfSegment);
    }
    return false;
}

}  // namespace engine
