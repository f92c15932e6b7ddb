/*
 * Answers for travel along the volume's z: the look axis is its forward, and the box's z size is
 * the length of travel.
 */
#include "game/player/states/AbstractForwardConstrainedMoveState.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"

namespace game {

engine::vec3 AbstractForwardConstrainedMoveState::GetLookAxis() const {
    return Transform().Forward();
}

float AbstractForwardConstrainedMoveState::GetColliderMoveAxisSize() const {
    return Collider().Size().z;
}

}  // namespace game
