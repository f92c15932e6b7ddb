#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/internal/JointConstraint.h"

namespace engine {

class BodyRecord;
class Joint;
struct ObjectLife;
class Rigidbody;

// The simulation's side of one registered joint. The joint frames are kept in
// each object's own space, so the constraint can be remade (a body's shape and
// centre of mass changed, a body left and came back) without losing the rest pose.
class alignas(64) JointRecord {
  public:
    explicit JointRecord(Joint& joint) : joint(joint) {}

    // What the per-step look at a connected joint reads comes first, on one cache line.
    Joint& joint;
    // The life record the joint's `connectedBody` held when it connected (none: the world). While
    // the reference holds the same one, it names the same body; a body that goes away disconnects
    // its joints itself. Held, so that no other object's record can take its place in memory.
    std::shared_ptr<const ObjectLife> connectedLife;
    bool inWorld = false;   // connected: the constraint exists
    bool inSolver = false;  // and the solver holds it (not while both ends only follow their transforms)
    bool remake = true;     // settings changed: rebuild before the next step
    bool framesCaptured = false;
    BodyRecord* own = nullptr;
    BodyRecord* connected = nullptr;       // nullptr: the world
    const Rigidbody* framesFor = nullptr;  // the connected body the frames were captured with
    btTransform ownObjectFrame = btTransform::getIdentity();
    btTransform connectedObjectFrame = btTransform::getIdentity();  // world space without a connected body
    std::unique_ptr<JointConstraint> constraint;
    size_t index = 0;
};

}  // namespace engine
