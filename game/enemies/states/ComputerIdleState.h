#pragma once

#include "game/enemies/states/AbstractComputerState.h"

namespace game {

// A guard standing still: laser off, watching its view cone. One authored to crouch does so while
// the player is farther away than it can see, and its capsule shrinks once the crouch plays.
class ComputerIdleState : public AbstractComputerState {
  public:
    void Start() override;
    void Update() override;
    void Stop() override;

  private:
    // Crouching makes sense only while the player is out of the enemy's sight range.
    bool IsPlayerOutOfReach() const;
};

}  // namespace game
