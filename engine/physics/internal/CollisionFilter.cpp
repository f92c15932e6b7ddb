/*
 * Decides which colliders may touch, from a bit matrix of layers and a set of ignored pairs. The
 * broadphase callback first turns away whole objects whose body detects nothing, then tries their
 * collider pairs with CanTouch until one passes. ContactTracker asks CanTouch again for the exact
 * pair behind a manifold. Ignored pairs are keyed by collider address, so a collider must be
 * passed to Forget before its address can belong to another one.
 */
#include "engine/physics/internal/CollisionFilter.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/ColliderRecord.h"

namespace engine {

namespace {
bool DetectsCollisions(const BodyRecord* body) {
    // A collider without a body has no switch of its own and counts as detecting.
    return !body || body->rigidbody.DetectCollisions();
}

// A rigid body's own switch; other objects (static colliders, triggers) answer per collider.
bool BodyDetectsCollisions(const btCollisionObject& object) {
    const btRigidBody* rigid = btRigidBody::upcast(&object);
    return !rigid || DetectsCollisions(static_cast<const BodyRecord*>(rigid->getUserPointer()));
}
}  // namespace

CollisionFilter::CollisionFilter() {
    // All bits set: until SetLayers runs, every pair of layers collides.
    masks_.fill(0xFFFFFFFFu);
}

void CollisionFilter::SetLayers(const PhysicsLayerTable& table) {
    for (int i = 0; i < PhysicsLayerTable::kCount; ++i)
        masks_[static_cast<size_t>(i)] = table.CollisionMask(i);
}

bool CollisionFilter::LayersCollide(int a, int b) const {
    // An unknown layer collides with nothing; the check also keeps the array index in range.
    if (a < 0 || b < 0 || a >= PhysicsLayerTable::kCount || b >= PhysicsLayerTable::kCount) return false;
    return (masks_[static_cast<size_t>(a)] >> b) & 1u;
}

void CollisionFilter::SetLayersCollide(int a, int b, bool collides) {
    if (a < 0 || b < 0 || a >= PhysicsLayerTable::kCount || b >= PhysicsLayerTable::kCount) return;
    // Both rows are written because LayersCollide reads only the row of its first argument.
    // Turning off 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
    auto set = [collides](uint32_t& mask, int bit) {
        mask = collides ? (mask | (1u << bit)) : (mask & ~(1u << bit));
    };
    set(masks_[static_cast<size_t>(a)], b);
    set(masks_[static_cast<size_t>(b)], a);
}

std::pair<const Collider*, const Collider*> CollisionFilter::Key(const Collider& a, const Collider& b) {
    // Ordering by address gives (a, b) and (b, a) the same key.
    return &a < &b ? std::make_pair(&a, &b) : std::make_pair(&b, &a);
}

void CollisionFilter::Ignore(const Collider& a, const Collider& b, bool ignore) {
    if (ignore) {
        ignored_.insert(Key(a, b));
    } else {
        ignored_.erase(Key(a, b));
    }
}

bool CollisionFilter::IsIgnored(const Collider& a, const Collider& b) const {
    return !ignored_.empty() && ignored_.count(Key(a, b)) > 0;
}

void CollisionFilter::Forget(const Collider& collider) {
    std::erase_if(ignored_, [&](const auto& p) { return p.first == &collider || p.second == &collider; });
}

bool CollisionFilter::CanTouch(const ColliderRecord& a, const ColliderRecord& b) const {
    using Role = ColliderRecord::Role;
    if (a.role == Role::Detached || b.role == Role::Detached) return false;
    // Parts of one body never touch each other. The null test comes first because two bodyless
    // colliders also compare equal here.
    if (a.body && a.body == b.body) return false;
    if (!DetectsCollisions(a.body) || !DetectsCollisions(b.body)) return false;
    if (a.IsTrigger() || b.IsTrigger()) {
        if (!a.body && !b.body) return false;
    } else {
        const bool dynamicA = a.body && a.body->IsDynamic();
        const bool dynamicB = b.body && b.body->IsDynamic();
        if (!dynamicA && !dynamicB) return false;
    }
    if (!LayersCollide(a.layer, b.layer)) return false;
    return !IsIgnored(a.collider, b.collider);
}

ColliderRecord* CollisionFilter::ColliderOf(const btCollisionObject& object, int childIndex) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        // The index matters only for compounds; a plain shape ignores it and carries the record
        // itself.
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        shape = compound->getChildShape(childIndex);
    }
    return static_cast<ColliderRecord*>(shape->getUserPointer());
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    if (!a || !b) return false;
    // Animated limbs that do not collide overlap each other all the time: turn them away before
    // looking at their colliders one by one.
    if (!BodyDetectsCollisions(*a) || !BodyDetectsCollisions(*b)) return false;
    // One permitted pair lets both objects through, so the remaining parts still have to be
    // checked when contacts are read.
    return AnyCollider(*a, [&](const ColliderRecord& ca) {
        return AnyCollider(*b, [&](const ColliderRecord& cb) { return CanTouch(ca, cb); });
    });
}

}  // namespace engine
