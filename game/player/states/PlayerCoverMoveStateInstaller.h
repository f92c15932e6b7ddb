#pragma once

#include "game/player/states/AbstractPlayerMoveStateInstaller.h"
#include "game/player/states/CoverMoveState.h"

namespace game {

// The sub-container each cover activation is made from: the common move-state bindings (its own
// joystick mover and touch tracker) and the cover state itself.
class PlayerCoverMoveStateInstaller : public AbstractPlayerMoveStateInstaller<CoverMoveState> {};

}  // namespace game
