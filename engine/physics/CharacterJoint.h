#pragma once

#include <string_view>

#include "engine/physics/Joint.h"

namespace engine {

// A ball-and-socket joint with a cone of swing and a range of twist, for limbs:
// the bone twists about "axis" between "lowTwistLimit" and "highTwistLimit"
// (degrees, default -20 and 70), swings about "swingAxis" (local, default +Y)
// up to "swing1Limit" (40) and about the third axis (axis x swingAxis) up to
// "swing2Limit" (40) either way.
class CharacterJoint : public Joint {
  public:
    vec3 SwingAxis() const { return swingAxis_; }
    void SetSwingAxis(vec3 swingAxis);
    float LowTwistLimit() const { return lowTwistLimit_; }
    void SetLowTwistLimit(float degrees);
    float HighTwistLimit() const { return highTwistLimit_; }
    void SetHighTwistLimit(float degrees);
    float Swing1Limit() const { return swing1Limit_; }
    void SetSwing1Limit(float degrees);
    float Swing2Limit() const { return swing2Limit_; }
    void SetSwing2Limit(float degrees);

  protected:
    quat FrameRotation() const override;
    std::unique_ptr<JointConstraint> MakeConstraint(const JointFrames& frames) const override;

  private:
    vec3 swingAxis_{0.f, 1.f, 0.f};
    float lowTwistLimit_ = -20.f;
    float highTwistLimit_ = 70.f;
    float swing1Limit_ = 40.f;
    float swing2Limit_ = 40.f;
};

}  // namespace engine
