/*
 * Splits a body's state between plain fields and the world's record of it. Setters store the value
 * first, then notify the world if `record_` is set, so a body outside a world keeps its settings
 * until it joins one. Pose and velocity getters prefer the simulated value and fall back to the
 * transform or the stored fields. Forces, torques and sleep act on the Bullet body directly, so
 * without a record they do nothing and are not remembered.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// The torque that gives `body` the angular acceleration `alpha`.
btVector3 WorldInertiaTimes(const btRigidBody& body, const btVector3& alpha) {
    const btVector3 inverse = body.getInvInertiaDiagLocal();
    // A zero inverse inertia marks an axis that cannot be turned; mapping it to 0 avoids dividing
    // by zero and yields no torque there.
    const btVector3 inertia(inverse.x() > 0 ? 1 / inverse.x() : 0, inverse.y() > 0 ? 1 / inverse.y() : 0,
                            inverse.z() > 0 ? 1 / inverse.z() : 0);
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    // The inertia is diagonal only in the body's frame, so `alpha` is turned into that frame,
    // scaled and turned back. With an inverse of 0.5 about an axis, inertia is 2 and an
    // acceleration of 3 needs a torque of 6.
    return basis * (inertia * (basis.transpose() * alpha));
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // The record holds a reference to this component, so the world must hear of its end while it
    // still exists.
    if (record_) record_->world.Abandon(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Backend().Add(*this);
}

void Rigidbody::OnDisable() {
    if (record_) record_->world.Remove(*this);
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats a mass of zero as a static body, so the mass stays positive.
    mass_ = std::max(mass, 1e-7f);
    if (record_) record_->world.BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.f);
    if (record_) record_->world.BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = std::max(angularDrag, 0.f);
    if (record_) record_->world.BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (record_) record_->world.BodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    if (record_) record_->world.KinematicChanged(*this);
}

void Rigidbody::SetDetectCollisions(bool detectCollisions) {
    if (detectCollisions_ == detectCollisions) return;
    detectCollisions_ = detectCollisions;
    if (record_) record_->world.DetectCollisionsChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (record_) record_->world.BodySettingsChanged(*this);
}

void Rigidbody::SetCollisionDetection(CollisionDetectionMode mode) {
    collisionDetection_ = mode;
    if (record_) record_->world.BodySettingsChanged(*this);
}

vec3 Rigidbody::Velocity() const {
    // The step count lets the record report zero for a kinematic body whose last move belongs to
    // an earlier step.
    return record_ ? record_->LinearVelocity(record_->world.StepCount()) : velocity_;
}

void Rigidbody::SetVelocity(vec3 velocity) {
    velocity_ = velocity;
    if (!record_ || isKinematic_) return;
    record_->rigid->setLinearVelocity(ToBt(velocity));
    // Bullet does not integrate a sleeping body, so a nonzero velocity has to wake it; setting
    // zero leaves a sleeper asleep.
    if (glm::length(velocity) > 0.f) record_->rigid->activate();
}

vec3 Rigidbody::AngularVelocity() const {
    return record_ ? record_->AngularVelocity(record_->world.StepCount()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(vec3 angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (!record_ || isKinematic_) return;
    record_->rigid->setAngularVelocity(ToBt(angularVelocity));
    if (glm::length(angularVelocity) > 0.f) record_->rigid->activate();
}

vec3 Rigidbody::Position() const {
    // The simulated body sits at the centre of mass; ObjectPose() takes that offset out again.
    return record_ ? ToVec3(record_->ObjectPose().getOrigin()) : transform().Position();
}

void Rigidbody::SetPosition(vec3 position) {
    // Teleport is handed no pose, so the transform must already hold the new one.
    transform().SetPosition(position);
    if (record_) record_->world.Teleport(*this);
}

quat Rigidbody::Rotation() const {
    return record_ ? ToQuat(record_->ObjectPose().getRotation()) : transform().Rotation();
}

void Rigidbody::SetRotation(quat rotation) {
    transform().SetRotation(rotation);
    if (record_) record_->world.Teleport(*this);
}

vec3 Rigidbody::WorldCenterOfMass() const {
    return record_ ? ToVec3(record_->rigid->getCenterOfMassPosition()) : transform().Position();
}

vec3 Rigidbody::GetPointVelocity(vec3 worldPoint) const {
    const vec3 arm = worldPoint - WorldCenterOfMass();
    // Spin adds angular velocity × arm: turning at (0, 0, 2) with an arm of (1, 0, 0) adds (0, 2,
    // 0).
    return Velocity() + glm::cross(AngularVelocity(), arm);
}

void Rigidbody::MovePosition(vec3 position) {
    if (record_) {
        // Position and rotation wait in separate optionals, so either can be requested alone, and
        // a second request replaces the first.
        record_->movePosition = position;
        record_->world.MoveRequested(*record_);
    } else {
        transform().SetPosition(position);
    }
}

void Rigidbody::MoveRotation(quat rotation) {
    if (record_) {
        record_->moveRotation = rotation;
        record_->world.MoveRequested(*record_);
    } else {
        transform().SetRotation(rotation);
    }
}

void Rigidbody::AddForce(vec3 force, ForceMode mode) {
    if (!record_ || isKinematic_) return;
    btRigidBody& body = *record_->rigid;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying first cancels it: 3 on a mass of
            // 2 is applied as 6 and accelerates by 3.
            body.applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity bypasses the linear factor that Bullet's impulses apply, so it
            // is multiplied in here to keep frozen axes still.
            body.setLinearVelocity(body.getLinearVelocity() + f * body.getLinearFactor());
            break;
    }
    body.activate();
}

void Rigidbody::AddTorque(vec3 torque, ForceMode mode) {
    if (!record_ || isKinematic_) return;
    btRigidBody& body = *record_->rigid;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            body.applyTorque(WorldInertiaTimes(body, t));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t * body.getAngularFactor());
            break;
    }
    body.activate();
}

void Rigidbody::AddForceAtPosition(vec3 force, vec3 worldPosition, ForceMode mode) {
    if (!record_ || isKinematic_) return;
    btRigidBody& body = *record_->rigid;
    // Bullet expects the point relative to the centre of mass, in world axes.
    const btVector3 arm = ToBt(worldPosition) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(ToBt(force), arm);
            break;
        case ForceMode::Acceleration:
            body.applyForce(ToBt(force) * mass_, arm);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(ToBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            // The mass cancels for the centre's velocity only; the spin gained still depends on
            // the arm and the inertia.
            body.applyImpulse(ToBt(force) * mass_, arm);
            break;
    }
    body.activate();
}

bool Rigidbody::IsSleeping() const {
    return record_ && record_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!record_ || isKinematic_) return;
    // Velocities are cleared first, so the body does not resume its old motion on waking.
    record_->rigid->setLinearVelocity(btVector3(0, 0, 0));
    record_->rigid->setAngularVelocity(btVector3(0, 0, 0));
    record_->rigid->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // Bullet's activate() skips kinematic bodies unless forced, hence the `true`.
    if (record_) record_->rigid->activate(true);
}

}  // namespace engine
