/*
 * Pairs a fixed trigger with the tag by which the base class recognises the playing attack.
 */
#include "game/player/states/AirMeleeState.h"

#include "game/player/PlayerAnimatorNames.h"

namespace game {

AbstractMeleeState::AttackModel AirMeleeState::GetAttack() {
    return {PlayerAnimatorNames::ShoulderThrow, PlayerAnimatorNames::HurricaneKickTag};
}

}  // namespace game
