#pragma once

#include "game/player/states/AbstractPlayerMoveStateInstaller.h"
#include "game/player/states/EdgeHangState.h"

namespace game {

// The sub-container each hang from a ledge is made from: the common move-state bindings (its own
// joystick mover and touch tracker) and the hang state itself.
class EdgeHangStateInstaller : public AbstractPlayerMoveStateInstaller<EdgeHangState> {};

}  // namespace game
