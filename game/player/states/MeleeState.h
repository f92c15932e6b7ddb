#pragma once

#include <array>

#include "game/player/states/AbstractMeleeState.h"

namespace game {

// A ground attack: a flying kick after a long enough run, otherwise the two punches in turn (the
// alternation runs over the whole level; a kick in between does not change it).
class MeleeState : public AbstractMeleeState {
  public:
    static const AttackModel& KickAttack();
    static const std::array<AttackModel, 2>& PunchAttacks();

    AttackModel GetAttack() override;
};

}  // namespace game
