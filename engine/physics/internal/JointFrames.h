#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

// Where a joint holds its two bodies: a frame on each, in that body's own
// simulation frame (the connected one in world space when it is the world).
// At rest the two frames coincide in world space.
struct JointFrames {
    btRigidBody& own;
    btRigidBody& connected;  // the simulation's fixed body for a joint to the world
    btTransform ownFrame;
    btTransform connectedFrame;
};

}  // namespace engine
