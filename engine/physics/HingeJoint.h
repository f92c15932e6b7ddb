#pragma once

#include <string_view>

#include "engine/physics/Joint.h"
#include "engine/physics/JointLimits.h"

namespace engine {

// A joint that turns about one axis only ("axis"), like an elbow or a knee; with
// "useLimits" the angle stays within "limits" ({"min": degrees, "max": degrees}).
class HingeJoint : public Joint {
  public:
    bool UseLimits() const { return useLimits_; }
    void SetUseLimits(bool useLimits);
    JointLimits Limits() const { return limits_; }
    void SetLimits(JointLimits limits);
    // The current angle in degrees from the rest pose, about the axis.
    float Angle() const;

  protected:
    quat FrameRotation() const override;
    std::unique_ptr<JointConstraint> MakeConstraint(const JointFrames& frames) const override;

  private:
    bool useLimits_ = false;
    JointLimits limits_;
};

}  // namespace engine
