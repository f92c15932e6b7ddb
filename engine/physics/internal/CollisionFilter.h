#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_set>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsLayerTable.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/ObjectKinds.h"

namespace engine {

class Collider;

// Decides which colliders may touch: the layer collision matrix, pairs told to
// ignore each other, bodies that detect no collisions, and the rules of what
// reacts to what (a collision needs a dynamic body; a trigger needs a body on
// either side). It is the simulation's broadphase filter, and it vets the parts
// of compound bodies one by one.
class CollisionFilter : public btOverlapFilterCallback {
  public:
    CollisionFilter();

    void SetLayers(const PhysicsLayerTable& table);
    bool LayersCollide(int layerA, int layerB) const;
    void SetLayersCollide(int layerA, int layerB, bool collides);

    void Ignore(const Collider& a, const Collider& b, bool ignore);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    // Drops every ignored pair that names this collider.
    void Forget(const Collider& collider);

    bool CanTouch(const ColliderRecord& a, const ColliderRecord& b) const;

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

    // The colliders a simulation object stands for: a body's solid parts, or
    // the one collider of a static or trigger object.
    template <typename Fn>
    static bool AnyCollider(const btCollisionObject& object, Fn&& fn) {
        if (object.getUserIndex() == kColliderObject) {
            return fn(*static_cast<ColliderRecord*>(object.getUserPointer()));
        }
        if (object.getUserIndex() != kBodyObject) return false;
        for (ColliderRecord* part : static_cast<BodyRecord*>(object.getUserPointer())->parts) {
            if (fn(*part)) return true;
        }
        return false;
    }
    // The collider behind a simulation object and, for a compound, a child index.
    static ColliderRecord* ColliderOf(const btCollisionObject& object, int childIndex);

  private:
    struct PairHash {
        size_t operator()(const std::pair<const Collider*, const Collider*>& p) const {
            return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
        }
    };
    static std::pair<const Collider*, const Collider*> Key(const Collider& a, const Collider& b);

    std::array<uint32_t, PhysicsLayerTable::kCount> masks_;
    std::unordered_set<std::pair<const Collider*, const Collider*>, PairHash> ignored_;
};

}  // namespace engine
