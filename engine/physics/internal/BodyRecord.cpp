#include "engine/physics/internal/BodyRecord.h"

#include <algorithm>
#include <cmath>

#include "engine/core/BlockArena.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/ObjectKinds.h"

namespace engine {

namespace {
// Our drag takes 1 / (1 + dt * drag) of the velocity away per step; the
// simulation's damping keeps (1 - d)^dt. Same effect at this step length.
float DampingFor(float drag, float step) {
    if (drag <= 0.f || step <= 0.f) return 0.f;
    return std::clamp(1.f - std::pow(1.f / (1.f + step * drag), 1.f / step), 0.f, 1.f);
}

btVector3 AxisFactors(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
    return {HasFlags(constraints, x) ? 0.f : 1.f, HasFlags(constraints, y) ? 0.f : 1.f,
            HasFlags(constraints, z) ? 0.f : 1.f};
}

// A simulated body from its own arena, next to the one made before it, its pose on whole lines.
class alignas(64) ArenaRigidBody final : public btRigidBody {
  public:
    using btRigidBody::btRigidBody;
    static void* operator new(size_t size) { return BlockArena::Of<ArenaRigidBody>().Allocate(size); }
    static void operator delete(void* body, size_t size) noexcept {
        BlockArena::Of<ArenaRigidBody>().Free(body, size);
    }
};

}  // namespace

void* BodyRecord::operator new(size_t size) {
    return BlockArena::Of<BodyRecord>().Allocate(size);
}

void BodyRecord::operator delete(void* record, size_t size) noexcept {
    BlockArena::Of<BodyRecord>().Free(record, size);
}

BodyRecord::BodyRecord(BulletWorld& w, Rigidbody& rb)
    : kinematic_(rb.IsKinematic()), transform(rb.transform()), world(w), rigidbody(rb) {
    btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), nullptr, &emptyShape, btVector3(0, 0, 0));
    rigid = std::make_unique<ArenaRigidBody>(info);
    rigid->setUserPointer(this);
    rigid->setUserIndex(kBodyObject);
}

BodyRecord::~BodyRecord() = default;

bool BodyRecord::WantsQueryOnly() const {
    return IsKinematic() && !rigidbody.DetectCollisions();
}

btTransform BodyRecord::ObjectPose() const {
    return rigid->getWorldTransform() * offset.inverse();
}

void BodyRecord::PlaceObject(const btTransform& objectPose, bool teleport) {
    const btTransform bodyPose = objectPose * offset;
    rigid->setWorldTransform(bodyPose);
    // The step derives a kinematic body's velocity from its last pose to this
    // one; a teleport leaves nothing to derive. No step looks at a body only queries see.
    if ((teleport || IsDynamic()) && !queryOnly) rigid->setInterpolationWorldTransform(bodyPose);
    if (IsDynamic()) rigid->updateInertiaTensor();
    // Nothing sleeps where only queries look; the body wakes as it joins the simulation.
    if (!queryOnly) rigid->activate(true);
}

btVector3 BodyRecord::LocalInertia() const {
    btVector3 inertia(0, 0, 0);
    const float mass = std::max(rigidbody.Mass(), 1e-6f);
    if (compound) {
        inertia = compoundInertiaPerMass * mass;
    } else if (rigid->getCollisionShape() != &emptyShape) {
        rigid->getCollisionShape()->calculateLocalInertia(mass, inertia);
    } else {
        inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
    }
    return inertia;
}

void BodyRecord::ApplyMassProperties() {
    if (IsKinematic()) {
        rigid->setMassProps(0.f, btVector3(0, 0, 0));
    } else {
        rigid->setMassProps(std::max(rigidbody.Mass(), 1e-6f), LocalInertia());
    }
    rigid->updateInertiaTensor();
    ApplyConstraints();
    ApplySleeping(sleepLinear_, sleepAngular_);
}

void BodyRecord::ApplyFlags() {
    kinematic_ = rigidbody.IsKinematic();
    int flags = rigid->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rigid->setCollisionFlags(flags);
    if (IsKinematic()) {
        rigid->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid->forceActivationState(ACTIVE_TAG);
        rigid->setDeactivationTime(0.f);
    }
    ApplyMassProperties();
}

void BodyRecord::ApplyDamping(float step) {
    dampingStep_ = step;
    rigid->setDamping(DampingFor(rigidbody.Drag(), step), DampingFor(rigidbody.AngularDrag(), step));
}

void BodyRecord::ApplyGravity(const btVector3& worldGravity) {
    int flags = rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY;
    rigid->setFlags(flags);
    rigid->setGravity(rigidbody.UseGravity() ? worldGravity : btVector3(0, 0, 0));
}

void BodyRecord::ApplyConstraints() {
    using C = RigidbodyConstraints;
    const C c = rigidbody.Constraints();
    rigid->setLinearFactor(AxisFactors(c, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
    rigid->setAngularFactor(AxisFactors(c, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
}

void BodyRecord::ApplyContinuousDetection() {
    if (rigidbody.CollisionDetection() != CollisionDetectionMode::Continuous) {
        rigid->setCcdMotionThreshold(0.f);
        rigid->setCcdSweptSphereRadius(0.f);
        return;
    }
    // Sweep a sphere a little smaller than the body's thinnest half when it moves
    // more than that in one step.
    btVector3 min, max;
    rigid->getCollisionShape()->getAabb(btTransform::getIdentity(), min, max);
    const btVector3 half = (max - min) * 0.5f;
    const float thinnest = std::max(std::min({half.x(), half.y(), half.z()}), 1e-3f);
    rigid->setCcdMotionThreshold(thinnest * 0.5f);
    rigid->setCcdSweptSphereRadius(thinnest * 0.8f);
}

void BodyRecord::ApplyMaterial() {
    // One material per simulated body: that of its first solid collider.
    const Collider* first = parts.empty() ? nullptr : &parts.front()->collider;
    rigid->setFriction(first ? first->Friction() : 0.6f);
    rigid->setRestitution(first ? first->Bounciness() : 0.f);
}

void BodyRecord::ApplySleeping(float linear, float angular) {
    sleepLinear_ = linear;
    sleepAngular_ = angular;
    // A small body turns fast with little motion: a hand rocking on the ground at a few turns a
    // second moves its surface by millimetres. Such a body may turn as fast as moves its
    // surface (its radius of gyration) at the linear threshold.
    const btVector3 inertia = LocalInertia();
    const float mass = std::max(rigidbody.Mass(), 1e-6f);
    const float gyration = std::sqrt(std::max(inertia.x(), std::max(inertia.y(), inertia.z())) / mass);
    rigid->setSleepingThresholds(linear, std::max(angular, linear / std::max(gyration, 1e-3f)));
}

void BodyRecord::KinematicVelocity(btVector3& linear, btVector3& angular) const {
    btTransformUtil::calculateVelocity(referencePose.Transform(), kinematicTarget.Transform(),
                                       std::max(Time::FixedDeltaTime(), 1e-4f), linear, angular);
}

vec3 BodyRecord::LinearVelocity(uint64_t currentStep) const {
    if (IsDynamic()) return ToVec3(rigid->getLinearVelocity());
    if (kinematicStep == 0 || kinematicStep < currentStep) return vec3(0.f);
    btVector3 linear, angular;
    KinematicVelocity(linear, angular);
    return ToVec3(linear);
}

vec3 BodyRecord::AngularVelocity(uint64_t currentStep) const {
    if (IsDynamic()) return ToVec3(rigid->getAngularVelocity());
    if (kinematicStep == 0 || kinematicStep < currentStep) return vec3(0.f);
    btVector3 linear, angular;
    KinematicVelocity(linear, angular);
    return ToVec3(angular);
}

}  // namespace engine
