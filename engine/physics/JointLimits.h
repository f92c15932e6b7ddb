#pragma once

namespace engine {

// The range of a hinge, in degrees from the pose the joint was made in.
struct JointLimits {
    float min = 0.f;
    float max = 0.f;
};

}  // namespace engine
