#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine {

// Owns one simulation constraint made by a joint.
class JointConstraint {
  public:
    explicit JointConstraint(std::unique_ptr<btTypedConstraint> constraint)
        : constraint_(std::move(constraint)) {}

    btTypedConstraint& Get() { return *constraint_; }
    const btTypedConstraint& Get() const { return *constraint_; }

  private:
    std::unique_ptr<btTypedConstraint> constraint_;
};

}  // namespace engine
