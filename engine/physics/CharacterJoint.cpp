/*
 * Turns authored twist and swing settings into a Bullet cone-twist constraint. FrameRotation
 * builds the joint's orientation from the two axes, and MakeConstraint takes the resulting frames,
 * shifts one to centre the twist range and sets the limits. The setters only store a value and ask
 * for the constraint to be remade.
 */
#include "engine/physics/CharacterJoint.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/JointConstraint.h"
#include "engine/physics/internal/JointFrames.h"

namespace engine {

void CharacterJoint::SetSwingAxis(vec3 swingAxis) {
    swingAxis_ = swingAxis;
    SettingsChanged();
}

void CharacterJoint::SetLowTwistLimit(float degrees) {
    lowTwistLimit_ = degrees;
    SettingsChanged();
}

void CharacterJoint::SetHighTwistLimit(float degrees) {
    highTwistLimit_ = degrees;
    SettingsChanged();
}

void CharacterJoint::SetSwing1Limit(float degrees) {
    swing1Limit_ = degrees;
    SettingsChanged();
}

void CharacterJoint::SetSwing2Limit(float degrees) {
    swing2Limit_ = degrees;
    SettingsChanged();
}

quat CharacterJoint::FrameRotation() const {
    // The constraint twists about its frame's X and swings about Z (swing 1) and Y (swing 2).
    const vec3 twist = SafeNormalize(Axis());
    // A zero axis has no direction to normalize, so the twist falls back to the local X axis.
    const vec3 x = glm::length(twist) > 0.f ? twist : Vec3::Right;
    // Removes the part of the swing axis that lies along the twist, leaving z perpendicular: x
    // (1,0,0) with swing axis (1,1,0) gives (0,1,0).
    vec3 z = swingAxis_ - x * glm::dot(swingAxis_, x);
    // A swing axis parallel to the twist, or zero, leaves nothing to normalize. Up serves as the
    // helper unless x is itself nearly vertical, where that cross product would vanish too.
    if (glm::length(z) < 1e-5f)
        z = std::abs(x.y) < 0.9f ? glm::cross(x, Vec3::Up) : glm::cross(x, Vec3::Forward);
    z = glm::normalize(z);
    // This order keeps the basis right-handed, which the quaternion conversion needs.
    const vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

std::unique_ptr<JointConstraint> CharacterJoint::MakeConstraint(const JointFrames& frames) const {
    // Sorting lets limits authored in reverse describe the same range.
    const float low = std::min(lowTwistLimit_, highTwistLimit_);
    const float high = std::max(lowTwistLimit_, highTwistLimit_);
    // The simulation's twist range is symmetric: turn this body's frame to the
    // middle of the authored range.
    const float middle = glm::radians((low + high) * 0.5f);
    // With the default limits -20 and 70 the middle is 25, so the frame turns by -25 degrees about
    // X and the limit below becomes 45 either way.
    const btTransform ownFrame = frames.ownFrame * btTransform(btQuaternion(btVector3(1, 0, 0), -middle));
    auto cone = std::make_unique<btConeTwistConstraint>(frames.own, frames.connected, ownFrame,
                                                        frames.connectedFrame);
    // Spans are half-angles in radians; a negative swing limit counts as 0, which locks that
    // swing.
    cone->setLimit(glm::radians(std::max(swing1Limit_, 0.f)), glm::radians(std::max(swing2Limit_, 0.f)),
                   glm::radians((high - low) * 0.5f));
    return std::make_unique<JointConstraint>(std::move(cone));
}

}  // namespace engine
