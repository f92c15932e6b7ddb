#pragma once

#include "game/enemies/states/AbstractComputerAimState.h"

namespace game {

// The enemy stands and turns toward the player with its laser on, locked-on colour while it sees
// him; it starts shooting once the player is right in front of it and looks around once he has
// been out of sight for long enough.
class ComputerStandAndAimAtPlayerState : public AbstractComputerAimState {
  public:
    void Start() override;
    void Update() override;

    float PlayerOutOfSightDuration() const { return playerOutOfSightDuration; }

  private:
    float playerOutOfSightDuration = 0.f;
};

}  // namespace game
