/*
 * Turns sight of the player into a shot by gathering aim time. Once the enemy stands, Update
 * refreshes the aim ray, tests sight, sets the laser, and only then counts the time, turns and
 * fires. One ray result serves the laser colour, the timer and the shot, so UpdateAimPointAndLaser
 * must run before AimRayHit is read. CheckSight keeps the out-of-sight time, and IsBlocking holds
 * back timer, turn and shot while the last bullet is near.
 */
#include "game/enemies/states/ComputerShootPlayerState.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/enemies/states/ComputerLookAroundState.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/publisher/AbTestController.h"
#include "game/shared/Settings.h"
#include "game/statemachine/StateMachineController.h"
#include "game/weapons/AttributeWeaponController.h"
#include "game/weapons/BulletController.h"

namespace game {

namespace {

using LineTypes = AttributeWeaponController::LineTypes;

}  // namespace

void ComputerShootPlayerState::Start() {
    SetAnimatorBool(PlayerAnimatorNames::StandUp, true);
    Weapon().ToggleLaserEnabled(true);
    Weapon().SetLineType(LineTypes::Searching);
    startShootingProgress = 0.f;
    const bool slow = AbTest() && AbTest()->AbTestData().EnemiesTakeLongerToShoot();
    startShootDelay = slow ? Settings().computerStartShootSlowDelay : Settings().computerStartShootDelay;
    lerpSpeed = Settings().computerStandAimRotationLerp;
}

void ComputerShootPlayerState::Update() {
    AbstractComputerAimState::Update();
    if (!IsStanding()) return;
    Enemy().UpdateAimPointAndLaser();
    // Compares the time stored on an earlier frame, since CheckSight runs further down.
    if (playerOutOfSightDuration >= Settings().computerLosePlayerDelay) {
        Machine().StartState<ComputerLookAroundState>();
        return;
    }
    // The shoot ray is the aim ray just cast for the laser: same muzzle, same direction, same frame.
    const AbstractWeaponController::Hit hit = Enemy().AimRayHit();
    const bool aimOnPlayer = PlayerController::GetFromCollider(hit.collider) == &Player();
    playerInSight = CheckSight(Settings().computerConeAngle);
    const bool blocking = IsBlocking();
    ShowLaserPointer(!blocking);
    if (aimOnPlayer) {
        Weapon().SetLineType(LineTypes::Active);
        // The follow rate stays in force after the ray slips off the player; only Start sets the
        // slower-named stand rate again.
        lerpSpeed = Settings().computerAimFollowRotationLerp;
    } else {
        Weapon().SetLineType(playerInSight ? LineTypes::Searching : LineTypes::Inactive);
    }
    // Out of sight or behind a bullet, the gathered aim time is frozen: it neither grows nor
    // drains.
    if (!playerInSight || blocking) return;
    const float delta = engine::Time::DeltaTime();
    // With 0.5 s gathered, 0.2 s of aim beside the player leaves 0.3 s; the floor of zero keeps a
    // long miss from adding to the delay.
    startShootingProgress =
        aimOnPlayer ? startShootingProgress + delta : std::max(0.f, startShootingProgress - delta);
    TurnTowardPlayer(lerpSpeed);
    if (startShootingProgress >= startShootDelay && IsStanding()) TryShoot(hit);
}

void ComputerShootPlayerState::Stop() {
    Weapon().SetLineType(LineTypes::Inactive);
}

bool ComputerShootPlayerState::CheckSight(float maxAngle) {
    // The aim point follows any sighting, but the timer resets only inside maxAngle. With a limit
    // of 60, a player seen at 70 degrees moves the aim point while the out-of-sight time still
    // grows.
    const ComputerPlayerController::Sight sight = Enemy().IsHumanPlayerInSight();
    const bool inSight = sight.inSight && sight.angle < maxAngle;
    playerOutOfSightDuration = inSight ? 0.f : playerOutOfSightDuration + engine::Time::DeltaTime();
    if (sight.inSight) Enemy().SetOverrideAimPoint(sight.hit.point);
    return inSight;
}

// pointerShown starts empty and so equals neither true nor false, which makes the first call go
// through.
void ComputerShootPlayerState::ShowLaserPointer(bool show) {
    // A change of line type shows or hides the pointer by itself, so it is set again after one.
    if (pointerShown == show && pointerLineType == Weapon().LineType()) return;
    Weapon().ToggleLaserPointerEnabled(show);
    pointerShown = show;
    pointerLineType = Weapon().LineType();
}

bool ComputerShootPlayerState::IsBlocking() const {
    const BulletController* bullet = Weapon().LastBullet();
    return bullet && bullet->DistanceTravelled() < Settings().computerSightDistance;
}

void ComputerShootPlayerState::TryShoot(const AbstractWeaponController::Hit& hit) {
    if (!Weapon().CanShoot()) return;
    // A full timer does not prove the ray is on the player now: with a delay of 1 s and 1.5 s
    // gathered, a slip of 0.1 s leaves 1.4 s, still enough to get here.
    if (PlayerController::GetFromCollider(hit.collider) != &Player()) return;
    Weapon().Fire(hit);
    if (BulletController* bullet = Weapon().LastBullet()) CheckCloseRange(*bullet);
}

void ComputerShootPlayerState::CheckCloseRange(BulletController& bullet) const {
    const engine::vec3 eye = Enemy().EyePosition().Position();
    const engine::vec3 v = bullet.RaycastPoint().Position() - eye;
    const float length = glm::length(v);
    // A bullet starting exactly at the eye leaves no stretch to check and would make the division
    // below fail.
    if (length <= 0.f) return;
    const engine::vec3 direction = v / length;
    // Every shot checks its first stretch: the guards share one list of hits, each hit taken by value
    // since the blow it strikes may cast again.
    thread_local std::vector<engine::RaycastHit> hits;
    engine::Physics::RaycastAll(eye, direction, length, hits, Settings().shootOnlyHumanMask.Value(),
                                engine::QueryTriggerInteraction::Ignore);
    // One shot strikes once, however many of the player's colliders the stretch crosses.
    for (const engine::RaycastHit hit : hits) {
        if (PlayerController::GetFromCollider(hit.collider) != &Player()) continue;
        Player().OnHit(hit.point, direction, 1.f);
        // The blow has been dealt here, so the bullet must not fly on.
        bullet.Destruct();
        return;
    }
}

}  // namespace game
