#pragma once

#include "game/player/states/AbstractMeleeState.h"

namespace game {

// The attack while airborne: a spinning kick, whatever the run before.
class AirMeleeState : public AbstractMeleeState {
  public:
    AttackModel GetAttack() override;
};

}  // namespace game
