/*
 * Ties a joint component to the world's constraint through record_, which is set while the joint
 * is registered. Setters store their value and then report either a plain settings change or a
 * frame change. Being registered is not the same as being connected: the record's inWorld flag
 * tells whether the constraint is in force.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/JointRecord.h"
#include "engine/scene/GameObject.h"

namespace engine {

Joint::~Joint() {
    // Covers a joint that is destroyed while still registered; after OnDisable has cleared the
    // way, a null record_ skips it.
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && record_) world->Backend().Remove(*this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Backend().Add(*this);
}

void Joint::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && record_) world->Backend().Remove(*this);
}

void Joint::SettingsChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && record_)
        world->Backend().JointChanged(*this, false);
}

void Joint::FramesChanged() {
    if (PhysicsWorld* world = PhysicsWorld::Current(); world && record_)
        world->Backend().JointChanged(*this, true);
}

void Joint::SetConnectedBody(Ref<Rigidbody> body) {
    connectedBody_ = std::move(body);
    SettingsChanged();
}

void Joint::SetAnchor(vec3 anchor) {
    anchor_ = anchor;
    FramesChanged();
}

void Joint::SetAxis(vec3 axis) {
    axis_ = axis;
    FramesChanged();
}

void Joint::SetAutoConfigureConnectedAnchor(bool autoConfigure) {
    autoConfigureConnectedAnchor_ = autoConfigure;
    FramesChanged();
}

void Joint::SetConnectedAnchor(vec3 connectedAnchor) {
    connectedAnchor_ = connectedAnchor;
    FramesChanged();
}

void Joint::SetEnableCollision(bool enableCollision) {
    enableCollision_ = enableCollision;
    SettingsChanged();
}

Rigidbody* Joint::Body() const {
    return GetComponent<Rigidbody>();
}

bool Joint::IsConnected() const {
    // An enabled joint can have a record and still not be connected, for example while it waits
    // for a body.
    return record_ && record_->inWorld;
}

// Follows this object's transform alone; the connected body's side of the joint is not consulted.
vec3 Joint::WorldAnchor() const {
    return transform().TransformPoint(anchor_);
}

JointConstraint* Joint::Constraint() const {
    // The record keeps ownership, and a settings change leads to a new constraint, so callers
    // should fetch this pointer afresh and not store it.
    return record_ && record_->inWorld ? record_->constraint.get() : nullptr;
}

}  // namespace engine
