/*
 * Does all its work in Start and leaves through TryStartIdleState.
 */
#include "game/enemies/states/ComputerLostPlayerState.h"

#include "game/enemies/ComputerPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"

namespace game {

void ComputerLostPlayerState::Start() {
    SetAnimatorBool(PlayerAnimatorNames::StandUp, false);
    SetAnimatorTrigger(PlayerAnimatorNames::LookAround);
    Enemy().SetSetLaserPrecise(false);
    // Cleared before the refresh below, so the aim is worked out without the last seen point.
    Enemy().SetOverrideAimPoint(std::nullopt);
    Enemy().UpdateAimPointAndLaser();
    Enemy().TryStartIdleState();
}

}  // namespace game
