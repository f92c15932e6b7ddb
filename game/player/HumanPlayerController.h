#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/feedback/IFeedbackObject.h"
#include "game/player/PlayerController.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class AbstractAnimatedPassController;
class BalanceController;
class ComputerPlayerController;
class CoverController;
class EdgeHangController;
class FeedbackController;
class HumanPlayerTrackController;
class IState;
class LadderView;
class LevelController;
class OverlapSphereController;
class PlayerAnimatorRelay;
class SlideController;
class StateMachineController;
class SwingController;
class UpgradeController;
class VaultController;
class ZiplineController;
class ThrowableController;

// The player character. It is the one place that decides what the player's state machine runs:
// level objects that want the player to do something (a cover wall, an enemy in reach...) call a
// TryStart... request, which is accepted or refused by fixed rules; a refused request changes
// nothing. It also keeps the ground contact and the automatic hop at the end of the ground, finds
// enemies in punching reach, computes the aim assist, takes shots, dies, revives at a recorded
// safe spot and plays the one-shot animations of the level's end sequences.
//
// Authored on the player prefab: the point enemies aim at, the ground probe's origin, the reach
// spheres in front (in the order they are tried) and the drop sphere tried before them.
class HumanPlayerController : public PlayerController, public IFeedbackObject {
  public:
    static void Register(engine::TypeRegistry& types);

    // The ground probe's result: grounded, and every hit of the probe (grounded or not).
    struct GroundCheck {
        bool grounded = false;
        std::vector<engine::RaycastHit> hits;
    };
    // The aim assist's choice: a flat direction and the enemy it points at (nullptr for none).
    struct AimAssist {
        engine::vec3 direction{0.f};
        ComputerPlayerController* enemy = nullptr;
    };

    engine::Ref<engine::Transform> aimTarget;
    engine::Ref<engine::Transform> groundedPosition;
    std::vector<engine::Ref<OverlapSphereController>> meleeOverlapSphereControllers;
    engine::Ref<OverlapSphereController> dropOverlapSphereController;

    // The point on the body at which enemies aim.
    engine::Transform* AimTarget() const { return aimTarget.Get(); }
    // Counts ground punches; picks the next punch of the punch sequence. Never reset.
    int MeleeAnimationIndex() const { return meleeAnimationIndex; }
    void SetMeleeAnimationIndex(int value) { meleeAnimationIndex = value; }
    // Seconds of continuous running in the current free move state (kick or punch).
    float RunningTotalTime() const { return runningTotalTime; }
    void SetRunningTotalTime(float value) { runningTotalTime = value; }
    game::ColliderController& ColliderController() const { return GetColliderController(); }
    bool HasControl() const { return hasControl; }
    // The state the player is in, or nullptr.
    IState* CurrentState() const;
    // The cover the player is moving along (remembered while an attack runs), or nullptr.
    CoverController* RememberedCover() const;

    // The level hands control over (free running starts, even with a cover remembered) or takes it
    // away (every state stops and the body comes to rest).
    void SetControl(bool value);

    // Whether ground lies within 0.2 below the player's feet; probed at most once per frame.
    bool IsGrounded();
    const GroundCheck& CheckGround();
    // The hop when the ground ends: an upward impulse and the jump pose.
    void StartJump();
    // Landing.
    void EndJump();
    void OnStep();

    void TryStartCover(CoverController& cover);
    void TryStopCover(CoverController& cover);
    // Back to moving: along the remembered cover, else free running.
    void TryStartMoveState();
    // The passes: refused without control or while a pass runs; a pass drops the remembered cover.
    void TryStartVaultState(VaultController& vault);
    void TryStartSlideState(SlideController& slide);
    void TryStartSwingState(SwingController& swing);
    void TryStartZiplineState(ZiplineController& zipline);
    // Onto a ladder (the remembered cover is kept), a ledge or a beam (both forget it).
    void TryClimbLadder(LadderView& ladder);
    void TryStartEdgeHangState(EdgeHangController& edge);
    void TryStartBalanceState(BalanceController& beam);
    // Off the beam, only when balancing on this very beam.
    void TryStopBalanceState(BalanceController& beam);
    // Attacks the first enemy in reach, the drop sphere first.
    void TryStartMeleeStateIfNeccessary();
    void TryStartMeleeState(ComputerPlayerController& enemy);
    // Picks `throwable` up to throw it; refused while already throwing. Leaves the cover.
    void TryStartThrowState(ThrowableController& throwable);
    // A living enemy.
    static bool CanAttackPlayer(const PlayerController* player);

    // Along the player's forward, any enemy.
    AimAssist GetAimAssist() const;
    // Along the way from the player to `target`, any enemy but `target`.
    engine::vec3 GetAimAssistDirection(const engine::Transform& target) const;

    // Shot: the body flies into the ragdoll; then death (only while in control).
    void OnHit(const engine::vec3& worldHitPoint, const engine::vec3& direction,
               float powerMultiplier) override;
    void Die() override;
    // The newest safe recorded spot; where control was first given (or where the player stands)
    // when nothing safe was recorded.
    engine::vec3 GetAndPopRevivePosition();
    // Stands the player up at `position`, idle; control comes back with the level.
    void Revive(const engine::vec3& position);

    void PlayAlternatingQuickPunchAnimation();
    void PlayPunchAnimation();
    void PlayCheerAnimation();
    void PlayCheerAfterChestAnimation();
    void PlayStepBackAnimation();

    void Inject(engine::Injector& injector) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  protected:
    // The player never carries a weapon.
    void CreateAttributeWeapon() override {}

  private:
    bool IsActive() const { return !IsDead() && hasControl; }
    void UpdateJumping();
    bool HasHitNearFeet(const std::vector<engine::RaycastHit>& hits) const;
    bool TryAttackFirstIn(const OverlapSphereController* sphere);
    bool IsInPass() const;
    template <typename State>
    void TryStartPassState(AbstractAnimatedPassController& obstacle);
    AimAssist SearchAimAssist(const engine::vec3& look, const ComputerPlayerController* skip) const;
    void Trigger(std::string_view name);
    void Haptic(int id, bool heavy = false);

    int meleeAnimationIndex = 0;
    float runningTotalTime = 0.f;
    StateMachineController* stateMachineController = nullptr;
    FeedbackController* feedbackController = nullptr;
    LevelController* levelController = nullptr;
    engine::Ref<PlayerAnimatorRelay> playerAnimatorRelay;
    engine::Rigidbody* deadPlayerCollider = nullptr;
    HumanPlayerTrackController* humanPlayerTrackController = nullptr;
    UpgradeController* upgradeController = nullptr;
    bool isLeftPunch = false;
    bool wasGrounded = false;
    // The frame's ground probe, asked once a frame and forgotten after the late update; its list of
    // hits is kept, so probing allocates nothing.
    GroundCheck cachedIsGrounded;
    bool groundChecked = false;
    engine::Ref<CoverController> coverController;
    bool hasControl = false;
    std::optional<engine::vec3> firstControlPosition;
    engine::Event<>::Token stepSubscription = 0;
};

}  // namespace game
