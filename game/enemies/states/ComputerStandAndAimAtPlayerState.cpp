/*
 * Bridges standing up and shooting: Update waits until the enemy stands, refreshes the laser, then
 * takes one sight result to drive colour, timer and state changes. Both changes return at once, so
 * the turn toward the player runs only while this state goes on. No shot is fired here;
 * ComputerShootPlayerState does that.
 */
#include "game/enemies/states/ComputerStandAndAimAtPlayerState.h"

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/enemies/states/ComputerLookAroundState.h"
#include "game/enemies/states/ComputerShootPlayerState.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/shared/Settings.h"
#include "game/statemachine/StateMachineController.h"
#include "game/weapons/AttributeWeaponController.h"

namespace game {

namespace {

// The aiming enemy opens fire once the player is this close to its facing.
constexpr float kFireAngle = 1.f;

}  // namespace

void ComputerStandAndAimAtPlayerState::Start() {
    SetAnimatorBool(PlayerAnimatorNames::StandUp, true);
    Weapon().ToggleLaserEnabled(true);
}

void ComputerStandAndAimAtPlayerState::Update() {
    AbstractComputerAimState::Update();
    if (!IsStanding()) return;
    Enemy().UpdateAimPointAndLaser();
    const ComputerPlayerController::Sight sight = Enemy().IsHumanPlayerInSight();
    Weapon().SetLineType(sight.inSight ? AttributeWeaponController::LineTypes::Active
                                       : AttributeWeaponController::LineTypes::Searching);
    // Sight at whatever angle resets the time; the angle matters only for the switch to shooting
    // below. Time out of sight must be unbroken: one frame of sight sets it back to zero.
    playerOutOfSightDuration = sight.inSight ? 0.f : playerOutOfSightDuration + engine::Time::DeltaTime();
    if (playerOutOfSightDuration >= Settings().computerLosePlayerDelay) {
        Machine().StartState<ComputerLookAroundState>();
        return;
    }
    if (sight.inSight && sight.angle < kFireAngle) {
        Machine().StartState<ComputerShootPlayerState>();
        return;
    }
    TurnTowardPlayer(Settings().computerStandAimRotationLerp);
}

}  // namespace game
