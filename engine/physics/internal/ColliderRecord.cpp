/*
 * Builds the Bullet shape for a collider's primitive and stores it with the geometry and scale it
 * was measured from. BuildShape() takes the measurements first and makes the shape from them, and
 * WorldPose() reads that stored geometry, not the live transform.
 */
#include "engine/physics/internal/ColliderRecord.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Bullet keeps a collision margin inside boxes; thin boxes get a thinner one.
constexpr float kBoxMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g, ColliderRecord* owner) {
    std::unique_ptr<btCollisionShape> shape;
    switch (g.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(g.halfExtents));
            const float smallest = std::min({g.halfExtents.x, g.halfExtents.y, g.halfExtents.z});
            // The margin lies inside the box, so it has to stay below the smallest half extent:
            // 0.02 gets 0.01, while 0.5 gets the full 0.04.
            box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
            shape = std::move(box);
            break;
        }
        case ColliderShape::Kind::Sphere:
            shape = std::make_unique<btSphereShape>(g.radius);
            break;
        case ColliderShape::Kind::Capsule: {
            // Bullet's capsule height runs between the cap centres and leaves the caps out.
            const float cylinder = g.halfSegment * 2.f;
            if (g.axis == 0) {
                shape = std::make_unique<btCapsuleShapeX>(g.radius, cylinder);
            } else if (g.axis == 2) {
                shape = std::make_unique<btCapsuleShapeZ>(g.radius, cylinder);
            } else {
                shape = std::make_unique<btCapsuleShape>(g.radius, cylinder);
            }
            break;
        }
    }
    // Bullet keeps just the raw address, so the owner must outlive the shape's use.
    shape->setUserPointer(owner);
    return shape;
}

float ShapeVolume(const ColliderGeometry& g) {
    constexpr float pi = glm::pi<float>();
    switch (g.kind) {
        case ColliderShape::Kind::Box:
            return 8.f * g.halfExtents.x * g.halfExtents.y * g.halfExtents.z;
        case ColliderShape::Kind::Sphere:
            return 4.f / 3.f * pi * g.radius * g.radius * g.radius;
        case ColliderShape::Kind::Capsule:
            // The two caps make one sphere, and the cylinder between them is 2 * halfSegment long.
            return pi * g.radius * g.radius * (4.f / 3.f * g.radius + 2.f * g.halfSegment);
    }
    return 0.f;
}

ColliderRecord::ColliderRecord(Collider& c) : collider(c) {}

ColliderRecord::~ColliderRecord() = default;

// Replacing the shape frees the old one, and Bullet objects and compounds hold plain pointers to
// their shapes, so nothing may use the old pointer afterwards.
void ColliderRecord::BuildShape() {
    geometry = ColliderGeometry::Of(collider);
    scale = collider.transform().LossyScale();
    shape = MakeShape(geometry, this);
}

btTransform ColliderRecord::WorldPose() const {
    return ToBt(geometry.center, geometry.rotation);
}

}  // namespace engine
