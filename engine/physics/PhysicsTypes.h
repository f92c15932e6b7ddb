#pragma once

namespace engine {

class TypeRegistry;

// Registers the physics components, records and enums with their authored
// fields: Rigidbody, BoxCollider, SphereCollider, CapsuleCollider,
// CharacterJoint, HingeJoint, Ragdoll; JointLimits, PhysicsSettings.
void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace engine
