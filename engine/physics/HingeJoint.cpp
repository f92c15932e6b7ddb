/*
 * Builds a Bullet hinge from the joint's axis and optional limits, and reads its angle back.
 * FrameRotation lines the frame's Z up with the axis, and MakeConstraint uses the frames to create
 * the hinge. Angles are degrees on the component and radians in Bullet.
 */
#include "engine/physics/HingeJoint.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/JointConstraint.h"
#include "engine/physics/internal/JointFrames.h"

namespace engine {

void HingeJoint::SetUseLimits(bool useLimits) {
    useLimits_ = useLimits;
    SettingsChanged();
}

void HingeJoint::SetLimits(JointLimits limits) {
    limits_ = limits;
    SettingsChanged();
}

float HingeJoint::Angle() const {
    JointConstraint* constraint = Constraint();
    if (!constraint) return 0.f;
    // The cast holds because MakeConstraint below wraps nothing but a btHingeConstraint.
    return glm::degrees(static_cast<btHingeConstraint&>(constraint->Get()).getHingeAngle());
}

quat HingeJoint::FrameRotation() const {
    // The constraint turns about its frame's Z.
    const vec3 axis = SafeNormalize(Axis());
    // A zero axis falls back to the local X axis.
    const vec3 z = glm::length(axis) > 0.f ? axis : Vec3::Right;
    // Any x perpendicular to z will do. Up is the helper unless z is nearly vertical, where the
    // cross product would shrink to nothing. For z (1,0,0) this gives x (0,0,-1) and then y
    // (0,1,0).
    const vec3 x =
        glm::normalize(std::abs(z.y) < 0.9f ? glm::cross(Vec3::Up, z) : glm::cross(Vec3::Forward, z));
    const vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

std::unique_ptr<JointConstraint> HingeJoint::MakeConstraint(const JointFrames& frames) const {
    auto hinge = std::make_unique<btHingeConstraint>(frames.own, frames.connected, frames.ownFrame,
                                                     frames.connectedFrame, false);
    if (useLimits_) {
        // Sorting matters: limits of 90 and 0 passed on unsorted would put the lower above the
        // upper, which Bullet takes as no limit at all.
        hinge->setLimit(glm::radians(std::min(limits_.min, limits_.max)),
                        glm::radians(std::max(limits_.min, limits_.max)));
    } else {
        hinge->setLimit(1.f, -1.f);  // a lower limit above the upper one leaves the hinge free
    }
    return std::make_unique<JointConstraint>(std::move(hinge));
}

}  // namespace engine
