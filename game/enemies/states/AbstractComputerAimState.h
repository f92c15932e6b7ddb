#pragma once

#include "game/enemies/states/AbstractComputerState.h"

namespace game {

// Base of the two states in which the enemy stands and aims at the player: aiming waits for the
// stand-up animation, and the laser dips precisely onto the player only while the enemy stands.
class AbstractComputerAimState : public AbstractComputerState {
  public:
    void Update() override;

  protected:
    // The animator plays "Stand" and is not cross-fading.
    bool IsStanding() const { return isStanding; }
    // Turns the enemy a step toward the player's aim point, on the ground plane: a linear
    // interpolation of the rotation by `factor` (per second) times the frame time.
    void TurnTowardPlayer(float factor) const;

  private:
    bool isStanding = false;
};

}  // namespace game
