#pragma once

#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/ColliderGeometry.h"
#include "engine/physics/internal/TransformStamp.h"

namespace engine {

class BodyRecord;
class Collider;

// The simulation's side of one registered collider: its primitive shape and,
// unless it is a solid part of a body's shape, a collision object of its own
// (static scenery, or a trigger volume, static or riding its body).
class ColliderRecord {
  public:
    // What the collider is in the simulation right now.
    enum class Role {
        Detached,  // not in the simulation (its object is going away)
        Static,    // solid scenery with its own static object
        Part,      // solid part of `body`'s shape
        Trigger,   // trigger volume with its own object; rides `body` when it has one
    };

    explicit ColliderRecord(Collider& collider);
    ~ColliderRecord();
    ColliderRecord(const ColliderRecord&) = delete;
    ColliderRecord& operator=(const ColliderRecord&) = delete;

    Collider& collider;
    Role role = Role::Detached;
    BodyRecord* body = nullptr;  // Part and riding Trigger
    ColliderGeometry geometry;   // world geometry the shape was built from
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static and Trigger
    btTransform relative =
        btTransform::getIdentity();  // pose in the body object's frame (Part, riding Trigger)
    TransformStamp stamp;
    vec3 scale{1.f};  // lossy scale the shape was built with
    int layer = 0;
    int childIndex = -1;  // in the body's compound shape
    bool inWorld = false;
    size_t index = 0;  // in the world's collider list
    // A solid part on its body's own object shares the body's transform: the body's look at it
    // covers the part, and the world's per-step look at colliders passes it by.
    bool watched = false;
    size_t watchIndex = 0;  // in the world's list of colliders it looks at every step

    // Rebuilds the primitive from the collider's current geometry.
    void BuildShape();
    // The collider's world pose (centre and rotation) as a simulation transform.
    btTransform WorldPose() const;
    bool IsTrigger() const { return role == Role::Trigger; }
};

// The shape for a primitive; its user pointer names `owner`.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& geometry, ColliderRecord* owner);
// Volume of a primitive: the mass share of a part in a body with several.
float ShapeVolume(const ColliderGeometry& geometry);

}  // namespace engine
