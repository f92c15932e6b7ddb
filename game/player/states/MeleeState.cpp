/*
 * Picks the next ground attack from two values kept on the player: the running time, which decides
 * for the kick, and a counter that alternates the punches from one attack to the next.
 */
#include "game/player/states/MeleeState.h"

#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/shared/Settings.h"

namespace game {

const AbstractMeleeState::AttackModel& MeleeState::KickAttack() {
    static const AttackModel kick{PlayerAnimatorNames::Melee1, PlayerAnimatorNames::FlyingKickTag};
    return kick;
}

const std::array<AbstractMeleeState::AttackModel, 2>& MeleeState::PunchAttacks() {
    static const std::array<AttackModel, 2> punches{
        AttackModel{PlayerAnimatorNames::Melee2, PlayerAnimatorNames::Punch1Tag},
        AttackModel{PlayerAnimatorNames::Melee3, PlayerAnimatorNames::Punch2Tag}};
    return punches;
}

AbstractMeleeState::AttackModel MeleeState::GetAttack() {
    game::HumanPlayerController& player = HumanPlayerController();
    if (player.RunningTotalTime() >= Settings().playerRunForKickTime) return KickAttack();
    // Index 0 gives Melee2, 1 gives Melee3 and 2 gives Melee2 again; the counter keeps growing and
    // only its remainder picks.
    const int index = player.MeleeAnimationIndex();
    player.SetMeleeAnimationIndex(index + 1);
    return PunchAttacks()[static_cast<size_t>(index % 2)];
}

}  // namespace game
