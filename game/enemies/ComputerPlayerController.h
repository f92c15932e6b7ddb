#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/animation/SplinePath.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"
#include "game/feedback/IFeedbackObject.h"
#include "game/interactables/GemController.h"
#include "game/player/PlayerController.h"
#include "game/weapons/AbstractWeaponController.h"

namespace engine {
class Collider;
class SignalBus;
class SplineFollower;
class SplinePath;
class Transform;
struct Collision;
}  // namespace engine

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class AttributeWeaponController;
class FeedbackController;
class HumanPlayerController;
class StateMachineController;
class TutorialView;

// An armed gunman of a level. On top of the shared character body it decides whether it sees the
// player (a planar range, a view cone and a nearly level ray from its eye), points its gun and
// laser, reacts to the player's punches and to knocked-out bodies flying into it, and pays out
// when it goes down: gems, a haptic pulse, the level's knock-out signal and the dead-body layers.
// What it does over time lives in the enemy states its own state machine runs.
class ComputerPlayerController : public PlayerController, public IFeedbackObject {
  public:
    static void Register(engine::TypeRegistry& types);

    // What the sight test found: whether the ray reached the player, where, and the planar angle
    // between the enemy's facing and the player.
    struct Sight {
        bool inSight = false;
        float angle = 0.f;
        engine::RaycastHit hit;
    };

    // Authored: crouch while idle and the player is farther away than the sight distance.
    bool crouchWhenPlayerOutOfReach = false;
    // Authored, optional: the patrol path; without one the enemy stands guard.
    engine::Ref<engine::SplinePath> splinePath;
    // Authored: the eye (origin of every sight test) and where the gems appear.
    engine::Ref<engine::Transform> eyePosition;
    engine::Ref<engine::Transform> currencySpawnPosition;
    // Authored, optional: the hint that teaches how to knock this guard out; it is finished when he goes
    // down.
    engine::Ref<TutorialView> tutorialView;

    void Inject(engine::Injector& injector) override;
    void OnCreate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // The level hands control over when play starts and takes it away at the end.
    void SetControl(bool hasControl);
    bool HasControl() const { return hasControl; }
    // Guards (no path) stand idle, patrols walk; nothing for a knocked-out enemy.
    void TryStartIdleState();

    // The sight test; the angle is written even when the player is not seen.
    Sight IsHumanPlayerInSight() const;
    // True only when the player is seen within `maxAngle` degrees of the enemy's facing.
    bool IsHumanPlayerInSight(engine::RaycastHit& hit, float maxAngle) const;
    // Whether `position` lies inside the view cone, whatever the distance or the walls between.
    bool IsPointInViewArea(const engine::vec3& position) const;
    // Shooting at, or sweeping for, the player right now.
    bool IsLookingForPlayer() const;

    // The gun's aim: the enemy's facing, dipped toward the last seen point of the player while
    // aiming precisely (never tilted up).
    engine::vec3 AimDirection() const;
    // Casts the aim ray from the muzzle and moves the laser's end and pointer onto what it meets.
    void UpdateAimPointAndLaser();
    engine::vec3 AimRayPoint() const { return aimRayPoint; }
    // What the aim ray met when it was last cast (this frame's, once the laser was updated).
    const AbstractWeaponController::Hit& AimRayHit() const { return aimRayHit; }

    const std::optional<engine::vec3>& OverrideAimPoint() const { return overrideAimPoint; }
    void SetOverrideAimPoint(std::optional<engine::vec3> point) { overrideAimPoint = point; }
    bool SetLaserPrecise() const { return setLaserPrecise; }
    void SetSetLaserPrecise(bool value) { setLaserPrecise = value; }
    // How many knock-outs this one counts for (and how many gems it drops): 1, plus the count of
    // every knocked-out body that struck it.
    int DeathInChain() const { return deathInChain; }
    void SetDeathInChain(int value) { deathInChain = value; }
    engine::Transform& EyePosition() const;
    engine::Transform& CurrencySpawnPosition() const;
    engine::SplinePath* SplinePath() const { return splinePath.Get(); }
    bool CrouchWhenPlayerOutOfReach() const { return crouchWhenPlayerOutOfReach; }

    // Lets the player's lunge pass into this body (or not): contacts between `collider` and the
    // enemy's capsule and limbs are ignored while `enabled`.
    void IgnoreCollisions(engine::Collider& collider, bool enabled);

    // A punch or kick: the body flies off along `direction` and the enemy goes down.
    void OnHit(const engine::vec3& worldHitPoint, const engine::vec3& direction,
               float powerMultiplier) override;
    // Goes down once: ragdoll, gems, feedback, the knock-out signal, then the dead-body layers.
    void Die() override;

  private:
    game::AttributeWeaponController* Weapon() const;
    engine::vec3 AimDirectionFrom(const engine::vec3& muzzle) const;
    void SpawnEffect(const engine::Prefab& effect, const engine::vec3& position, const engine::vec3& forward);
    void SpawnGems();
    void MoveToLayer(std::string_view layer);

    std::optional<engine::vec3> overrideAimPoint;
    int deathInChain = 1;
    engine::vec3 aimRayPoint{0.f};
    AbstractWeaponController::Hit aimRayHit;
    bool setLaserPrecise = false;
    bool hasControl = false;
    // What blocks the enemy's sight, read once from the tuning record.
    uint32_t shootLayerMask = 0;
    StateMachineController* stateMachineController = nullptr;
    HumanPlayerController* humanPlayerController = nullptr;
    engine::SignalBus* signalBus = nullptr;
    FeedbackController* feedbackController = nullptr;
    engine::SplineFollower* splineController = nullptr;
    GemController::Factory* gemControllerFactory = nullptr;
};

}  // namespace game
