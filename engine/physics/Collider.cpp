/*
 * Connects a collider component to the current physics world. Enabling registers it, and setters
 * then pass changes on only while record_ shows it is registered. A value set earlier simply stays
 * in its field, to be read later. Body lookup walks the transform hierarchy, while bounds and
 * closest point are answered from the collider's geometry.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/ColliderGeometry.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::~Collider() {
    // The record belongs to the world, so with no world left there is nothing to release here.
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && record_) world->Backend().Abandon(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Backend().Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && record_) world->Backend().Remove(*this);
}

void Collider::OnDestroy() {
    // Unlike OnDisable this does not test record_, so a collider that was disabled before its
    // destruction is still reported to the world.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Backend().Forget(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    // Setting the same value again returns early and spares the world a needless update.
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && record_)
        world->Backend().TriggerChanged(*this);
}

void Collider::SetFriction(float friction) {
    friction_ = std::max(friction, 0.f);
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && record_)
        world->Backend().MaterialChanged(*this);
}

void Collider::SetBounciness(float bounciness) {
    // Keeps the stored value within 0 to 1: 1.5 becomes 1 and -0.2 becomes 0.
    bounciness_ = std::clamp(bounciness, 0.f, 1.f);
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && record_)
        world->Backend().MaterialChanged(*this);
}

void Collider::ShapeChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && record_) world->Backend().ShapeChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        Rigidbody* rigidbody = t->gameObject().GetComponent<Rigidbody>();
        // A disabled body does not end the search: the walk goes on to the parent, so an enabled
        // body further up can still own this collider.
        if (rigidbody && rigidbody->Enabled()) return rigidbody;
    }
    return nullptr;
}

Bounds Collider::WorldBounds() const {
    return ColliderGeometry::Of(*this).WorldBounds();
}

vec3 Collider::ClosestPoint(const vec3& position) const {
    return ColliderGeometry::Of(*this).ClosestPoint(position);
}

}  // namespace engine
