#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/JointConstraint.h"

namespace engine {

class BodyRecord;
class Joint;
class Rigidbody;

// The simulation's side of one registered joint. The joint frames are kept in
// each object's own space, so the constraint can be remade (a body's shape and
// centre of mass changed, a body left and came back) without losing the rest pose.
class JointRecord {
  public:
    explicit JointRecord(Joint& joint) : joint(joint) {}

    Joint& joint;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;       // nullptr: the world
    const Rigidbody* framesFor = nullptr;  // the connected body the frames were captured with
    bool framesCaptured = false;
    btTransform ownObjectFrame = btTransform::getIdentity();
    btTransform connectedObjectFrame = btTransform::getIdentity();  // world space without a connected body
    std::unique_ptr<JointConstraint> constraint;
    bool inWorld = false;   // connected: the constraint exists
    bool inSolver = false;  // and the solver holds it (not while both ends only follow their transforms)
    bool remake = true;     // settings changed: rebuild before the next step
    size_t index = 0;
};

}  // namespace engine
