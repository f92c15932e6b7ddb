#pragma once

#include "engine/core/Math.h"
#include "engine/physics/CapsuleDirection.h"

namespace engine {

// How Ragdoll::AddBone turns one bone of a rig into a ragdoll limb: its body,
// its collider (in the bone's local space) and the joint to its parent limb.
struct RagdollBone {
    enum class Shape { Capsule, Box, Sphere };
    enum class JointKind { None, Character, Hinge };

    float mass = 1.f;

    Shape shape = Shape::Capsule;
    vec3 center{0.f};
    float radius = 0.1f;                               // capsule and sphere
    float height = 0.4f;                               // capsule, end to end
    CapsuleDirection direction = CapsuleDirection::Y;  // capsule
    vec3 size{0.2f};                                   // box

    JointKind joint = JointKind::Character;
    vec3 anchor{0.f};          // local to the bone; the joint's pivot
    vec3 axis{1.f, 0.f, 0.f};  // twist axis (character) or hinge axis
    vec3 swingAxis{0.f, 1.f, 0.f};
    float lowTwistLimit = -20.f;  // character: twist range; hinge: its limits
    float highTwistLimit = 20.f;
    float swing1Limit = 30.f;
    float swing2Limit = 30.f;
};

}  // namespace engine
