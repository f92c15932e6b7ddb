/*
 * Here the look axis lies across the direction of travel: the player faces the volume's forward
 * while the box's x size gives the length of travel.
 */
#include "game/player/states/AbstractHorizontalConstrainedMoveState.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"

namespace game {

engine::vec3 AbstractHorizontalConstrainedMoveState::GetLookAxis() const {
    return Transform().Forward();
}

float AbstractHorizontalConstrainedMoveState::GetColliderMoveAxisSize() const {
    return Collider().Size().x;
}

}  // namespace game
