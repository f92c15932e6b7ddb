#pragma once

#include <optional>
#include "game/enemies/states/AbstractComputerAimState.h"

#include "game/weapons/AttributeWeaponController.h"

namespace game {

class BulletController;

// The enemy has seen the player: it stands up, sweeps its laser onto him and turns to follow. The
// aiming delay runs only while the aim ray rests on the player and drains at the same rate while it
// does not; once it is full the enemy fires, unless its last bullet is still on its way. A player
// out of sight for long enough sends it looking around.
class ComputerShootPlayerState : public AbstractComputerAimState {
  public:
    void Start() override;
    void Update() override;
    void Stop() override;

    // Seconds of aim on the player gathered toward the shot.
    float StartShootingProgress() const { return startShootingProgress; }
    // Seconds of aim the first shot needs.
    float StartShootDelay() const { return startShootDelay; }
    bool PlayerInSight() const { return playerInSight; }

  protected:
    float PlayerOutOfSightDuration() const { return playerOutOfSightDuration; }

  private:
    // The sight test with `maxAngle`; keeps the out-of-sight time and the last seen aim point.
    bool CheckSight(float maxAngle);
    // The last bullet is still flying within sight distance: no new shot, no laser pointer.
    bool IsBlocking() const;
    // The laser pointer shows only while no bullet blocks; switched only when that changes.
    void ShowLaserPointer(bool show);
    void TryShoot(const AbstractWeaponController::Hit& hit);
    // A player standing between the muzzle and the new bullet's first position, which the bullet
    // itself would fly past, is hit at once.
    void CheckCloseRange(BulletController& bullet) const;

    float startShootingProgress = 0.f;
    bool playerInSight = false;
    float playerOutOfSightDuration = 0.f;
    float lerpSpeed = 0.f;
    float startShootDelay = 0.f;
    std::optional<bool> pointerShown;
    AttributeWeaponController::LineTypes pointerLineType = AttributeWeaponController::LineTypes::Inactive;
};

}  // namespace game
