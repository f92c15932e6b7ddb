#pragma once

#include "game/player/states/AbstractPlayerMoveStateInstaller.h"
#include "game/player/states/DefaultMoveState.h"

namespace game {

// The sub-container each free run is made from.
class DefaultMoveStateInstaller : public AbstractPlayerMoveStateInstaller<DefaultMoveState> {};

}  // namespace game
