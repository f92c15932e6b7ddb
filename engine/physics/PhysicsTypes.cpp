/*
 * Tells the type registry which names authored data uses for the physics types and which members
 * or accessors stand behind them. RegisterPhysicsTypes is the entry point: it registers the enums
 * and records itself, then hands the registry to one helper per group of components. Properties
 * shared by the collider types and by the joint types are added through two templates, so they are
 * spelled the same in each type. The quoted strings are the authored names, so changing one
 * changes what content must say.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ColliderRelay.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// Adds the properties the three collider types inherit from Collider, then returns the same
// builder so that the caller can chain the shape's own properties onto it. A property added here
// appears on box, sphere and capsule alike.
template <typename T>
TypeBuilder<T>& ColliderFields(TypeBuilder<T>& type) {
    // The `template` keyword is required because `type` depends on T; without it the compiler
    // would parse the `<` as a comparison.
    return type.template Property<bool>("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .template Property<float>("friction", &Collider::Friction, &Collider::SetFriction)
        .template Property<float>("bounciness", &Collider::Bounciness, &Collider::SetBounciness);
}

// Does for the joint types what ColliderFields does for colliders: a property added here reaches
// both CharacterJoint and HingeJoint.
template <typename T>
TypeBuilder<T>& JointFields(TypeBuilder<T>& type) {
    // The connected body is registered as a field holding a Ref, with its accessor supplied by a
    // static Joint function, while the other entries go through getters and setters.
    return type.template Field<Ref<Rigidbody>>("connectedBody", Joint::ConnectedBodyField())
        .template Property<vec3>("anchor", &Joint::Anchor, &Joint::SetAnchor)
        .template Property<vec3>("axis", &Joint::Axis, &Joint::SetAxis)
        .template Property<bool>("autoConfigureConnectedAnchor", &Joint::AutoConfigureConnectedAnchor,
                                 &Joint::SetAutoConfigureConnectedAnchor)
        .template Property<vec3>("connectedAnchor", &Joint::ConnectedAnchor, &Joint::SetConnectedAnchor)
        .template Property<bool>("enableCollision", &Joint::EnableCollision, &Joint::SetEnableCollision);
}

// Everything here is a getter and setter pair, so a value written through the registry passes
// through the same Rigidbody setters that code calls.
void RegisterBodies(TypeRegistry& types) {
    types.Component<Rigidbody>("Rigidbody")
        .Property("mass", &Rigidbody::Mass, &Rigidbody::SetMass)
        .Property("drag", &Rigidbody::Drag, &Rigidbody::SetDrag)
        .Property("angularDrag", &Rigidbody::AngularDrag, &Rigidbody::SetAngularDrag)
        .Property("useGravity", &Rigidbody::UseGravity, &Rigidbody::SetUseGravity)
        .Property("isKinematic", &Rigidbody::IsKinematic, &Rigidbody::SetIsKinematic)
        .Property("detectCollisions", &Rigidbody::DetectCollisions, &Rigidbody::SetDetectCollisions)
        .Property("constraints", &Rigidbody::Constraints, &Rigidbody::SetConstraints)
        .Property("collisionDetection", &Rigidbody::CollisionDetection, &Rigidbody::SetCollisionDetection);
}

void RegisterColliders(TypeRegistry& types) {
    // Held in a named variable because ColliderFields takes a non-const reference, which can't
    // bind to a temporary.
    auto box = types.Component<BoxCollider>("BoxCollider");
    ColliderFields(box)
        .Property("center", &BoxCollider::Center, &BoxCollider::SetCenter)
        .Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
    auto sphere = types.Component<SphereCollider>("SphereCollider");
    ColliderFields(sphere)
        .Property("center", &SphereCollider::Center, &SphereCollider::SetCenter)
        .Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
    auto capsule = types.Component<CapsuleCollider>("CapsuleCollider");
    ColliderFields(capsule)
        .Property("center", &CapsuleCollider::Center, &CapsuleCollider::SetCenter)
        .Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

void RegisterJoints(TypeRegistry& types) {
    // Shared joint properties come first, then the character joint's own swing axis and its twist
    // and swing limits.
    auto character = types.Component<CharacterJoint>("CharacterJoint");
    JointFields(character)
        .Property("swingAxis", &CharacterJoint::SwingAxis, &CharacterJoint::SetSwingAxis)
        .Property("lowTwistLimit", &CharacterJoint::LowTwistLimit, &CharacterJoint::SetLowTwistLimit)
        .Property("highTwistLimit", &CharacterJoint::HighTwistLimit, &CharacterJoint::SetHighTwistLimit)
        .Property("swing1Limit", &CharacterJoint::Swing1Limit, &CharacterJoint::SetSwing1Limit)
        .Property("swing2Limit", &CharacterJoint::Swing2Limit, &CharacterJoint::SetSwing2Limit);
    auto hinge = types.Component<HingeJoint>("HingeJoint");
    JointFields(hinge)
        .Property("useLimits", &HingeJoint::UseLimits, &HingeJoint::SetUseLimits)
        .Property("limits", &HingeJoint::Limits, &HingeJoint::SetLimits);
    // The body list and the limp drags are plain fields, but "simulated" goes through
    // SetSimulated. That setter only stores the value until Start has run, so setting it before
    // then doesn't switch the limbs early.
    types.Component<Ragdoll>("Ragdoll")
        .Field("bodies", &Ragdoll::bodies)
        .Field("limpDrag", &Ragdoll::limpDrag)
        .Field("limpAngularDrag", &Ragdoll::limpAngularDrag)
        .Property("simulated", &Ragdoll::Simulated, &Ragdoll::SetSimulated);
}

}  // namespace

// Call this on a registry before reading content that uses these types. PhysicsSettings::Load, for
// one, reads its settings as a record.
void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Enum<CapsuleDirection>(
        "CapsuleDirection",
        {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    types.Enum<CollisionDetectionMode>(
        "CollisionDetectionMode",
        {{"Discrete", CollisionDetectionMode::Discrete}, {"Continuous", CollisionDetectionMode::Continuous}});
    // Makes the pair of limits a record of its own, with "min" and "max" as its authored names.
    types.Record<JointLimits>("JointLimits").Field("min", &JointLimits::min).Field("max", &JointLimits::max);
    // A new member of PhysicsSettings needs a line here to be authorable. "layers" is a
    // PhysicsLayerTable, whose FieldCodec specialization reads the array form and checks its
    // names.
    types.Record<PhysicsSettings>("PhysicsSettings")
        .Field("gravity", &PhysicsSettings::gravity)
        .Field("queriesHitTriggers", &PhysicsSettings::queriesHitTriggers)
        .Field("solverIterations", &PhysicsSettings::solverIterations)
        .Field("sleepLinearVelocity", &PhysicsSettings::sleepLinearVelocity)
        .Field("sleepAngularVelocity", &PhysicsSettings::sleepAngularVelocity)
        .Field("sleepTime", &PhysicsSettings::sleepTime)
        .Field("layers", &PhysicsSettings::layers);
    RegisterBodies(types);
    RegisterColliders(types);
    RegisterJoints(types);
    ColliderRelay::Register(types);
}

}  // namespace engine
