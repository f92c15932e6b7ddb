#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/Collision.h"

namespace engine {

class CollisionFilter;
class ColliderRecord;
class GameObject;

// Follows which colliders touch from step to step and calls the contact hooks:
// enter when a pair starts touching, stay every step it goes on, exit once when
// it ends - also when one side leaves the world. Each call goes to the live
// components of the collider's object and of its body's object, on both sides.
// Pairs nobody listens to are not followed at all.
class ContactTracker {
  public:
    explicit ContactTracker(const CollisionFilter& filter) : filter_(filter) {}

    // Reads the touching pairs the step left in the dispatcher and calls the hooks.
    void Update(btDispatcher& dispatcher, uint64_t step);
    // The collider leaves the world: its pairs end now.
    void Remove(const ColliderRecord& collider);
    // Forgets the collider's pairs without calling anyone (it is being destroyed).
    void Drop(const ColliderRecord& collider);
    // Forgets every pair without calling anyone (the world is going away).
    void Clear() { pairs_.clear(); }
    int PairCount() const { return static_cast<int>(pairs_.size()); }

  private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        ColliderRecord* a;
        ColliderRecord* b;
        bool trigger;
        uint64_t seen;
    };
    struct PointData {
        btVector3 onA, onB, normalOnB;
        float distance;
        float impulse;
    };
    struct Event {
        ColliderRecord* a;
        ColliderRecord* b;
        bool trigger;
        Phase phase;
        size_t firstPoint;
        size_t pointCount;
    };
    using Key = std::pair<uint64_t, uint64_t>;
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
        }
    };

    static Key KeyOf(const ColliderRecord& a, const ColliderRecord& b);
    static bool Listens(const ColliderRecord& collider, bool trigger);
    void Collect(btPersistentManifold& manifold, uint64_t step);
    void Dispatch(const Event& event);
    void DeliverTrigger(Phase phase, const ColliderRecord& self, const ColliderRecord& other);
    void DeliverCollision(Phase phase, const ColliderRecord& self, const ColliderRecord& other,
                          const Event& event, bool selfIsA);
    Collision& ScratchCollision();
    bool Gone(const ColliderRecord* collider) const;

    const CollisionFilter& filter_;
    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::vector<Event> events_;
    std::vector<PointData> points_;
    std::vector<std::unique_ptr<Collision>> scratch_;  // one per nesting level of delivery
    int depth_ = 0;
    bool dispatching_ = false;
    std::unordered_set<const ColliderRecord*> removed_;  // left the world during this step's delivery
};

}  // namespace engine
