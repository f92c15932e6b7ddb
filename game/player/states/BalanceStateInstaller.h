#pragma once

#include "game/player/states/AbstractPlayerMoveStateInstaller.h"
#include "game/player/states/BalanceState.h"

namespace game {

// The sub-container each walk along a beam is made from: the common move-state bindings (its own
// joystick mover and touch tracker) and the balance state itself.
class BalanceStateInstaller : public AbstractPlayerMoveStateInstaller<BalanceState> {};

}  // namespace game
