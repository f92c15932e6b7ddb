#pragma once

#include "game/enemies/states/AbstractComputerState.h"

namespace game {

// Passing through: the enemy sits back down with a look-around, forgets where it last saw the
// player and goes back to guarding or patrolling at once.
class ComputerLostPlayerState : public AbstractComputerState {
  public:
    void Start() override;
};

}  // namespace game
