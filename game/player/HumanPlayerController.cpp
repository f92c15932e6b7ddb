/*
 * Turns requests from obstacles, enemies and the level into states of the player's state machine,
 * each request first checking whether the current state may be left. SetControl starts and stops
 * this, and a remembered cover decides whether the player goes back to free movement or to moving
 * in cover. Each frame one ground probe, shared until LateUpdate, drives the hop off ledges and
 * chooses between ground and air attacks. A hit leads through Die to the dead state, and Revive
 * undoes that and leaves the player idle.
 */
#include "game/player/HumanPlayerController.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/async/TransformTweens.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/services/Haptics.h"
#include "game/economy/UpgradeController.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/feedback/ParticleSystemView.h"
#include "game/helpers/OverlapSphereController.h"
#include "game/helpers/PhysicsLayers.h"
#include "game/interactables/BalanceController.h"
#include "game/interactables/CoverController.h"
#include "game/interactables/EdgeHangController.h"
#include "game/interactables/LadderView.h"
#include "game/interactables/SlideController.h"
#include "game/interactables/SwingController.h"
#include "game/interactables/VaultController.h"
#include "game/interactables/ZiplineController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerTrackController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerAnimatorRelay.h"
#include "game/player/states/AbstractAnimatedPassState.h"
#include "game/player/states/AirMeleeState.h"
#include "game/player/states/BalanceState.h"
#include "game/player/states/ClimbLadderState.h"
#include "game/player/states/CoverMoveState.h"
#include "game/player/states/DeadState.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/EdgeHangState.h"
#include "game/player/states/IdleState.h"
#include "game/player/states/MeleeState.h"
#include "game/player/states/SlideState.h"
#include "game/player/states/SwingState.h"
#include "game/player/states/ThrowState.h"
#include "game/player/states/VaultState.h"
#include "game/player/states/WarmUpState.h"
#include "game/player/states/ZiplineState.h"
#include "game/shared/Settings.h"
#include "game/statemachine/StateMachineController.h"

namespace game {

namespace {

// The probe's sphere, and how close below the feet a ground hit must lie to count.
constexpr float kGroundProbeRadius = 0.1f;
constexpr float kGroundedDistance = 0.2f;
constexpr float kStepBackDistance = 0.5f;
constexpr float kStepBackDuration = 0.5f;

}  // namespace

void HumanPlayerController::Inject(engine::Injector& injector) {
    PlayerController::Inject(injector);
    stateMachineController = &injector.Resolve<StateMachineController>();
    // The collaborators fetched with TryResolve may be absent, so their uses below test for null
    // first; those fetched with Resolve are used unchecked.
    feedbackController = injector.TryResolve<FeedbackController>();
    levelController = &injector.Resolve<LevelController>();
    playerAnimatorRelay = injector.TryResolve<PlayerAnimatorRelay>();
    deadPlayerCollider = injector.TryResolve<engine::Rigidbody>("Dead Player Collider");
    humanPlayerTrackController = &injector.Resolve<HumanPlayerTrackController>();
    upgradeController = injector.TryResolve<UpgradeController>();
}

CoverController* HumanPlayerController::RememberedCover() const {
    return coverController.Get();
}

IState* HumanPlayerController::CurrentState() const {
    return stateMachineController->CurrentState();
}

void HumanPlayerController::Start() {
    PlayerController::Start();
    stateMachineController->StartState<WarmUpState>();
    if (playerAnimatorRelay) stepSubscription = playerAnimatorRelay->Step.Subscribe([this] { OnStep(); });
}

void HumanPlayerController::OnDestroy() {
    // The callback captures this, so a relay that outlived the player would otherwise call into a
    // destroyed object.
    if (playerAnimatorRelay && stepSubscription) playerAnimatorRelay->Step.Unsubscribe(stepSubscription);
    PlayerController::OnDestroy();
}

void HumanPlayerController::Update() {
    if (IsActive()) UpdateJumping();
}

void HumanPlayerController::LateUpdate() {
    // The probe result lasts one frame: callers up to this point share it, and the next
    // CheckGround casts again.
    groundChecked = false;
}

void HumanPlayerController::FixedUpdate() {
    if (deadPlayerCollider) deadPlayerCollider->MovePosition(transform().Position());
}

void HumanPlayerController::SetControl(bool value) {
    if (value) {
        // Kept from the first grant only, so later grants do not move the spot that
        // GetAndPopRevivePosition falls back on.
        if (!firstControlPosition) firstControlPosition = transform().Position();
        stateMachineController->StartState<DefaultMoveState>();
    } else {
        stateMachineController->StopState();
        // Stopping the state does not by itself clear these here, so the velocities and the Speed
        // parameter are zeroed to keep the player from drifting or running on the spot.
        Rigidbody().SetVelocity(engine::vec3(0.f));
        Rigidbody().SetAngularVelocity(engine::vec3(0.f));
        if (Animator()) Animator()->SetFloat(PlayerAnimatorNames::Speed, 0.f);
    }
    // Die tests this flag, so the player can die only while control is given.
    hasControl = value;
}

// ---- Ground and hop ----

bool HumanPlayerController::IsGrounded() {
    return CheckGround().grounded;
}

// Gives two answers from one cast. The hits tell whether there is ground anywhere within
// playerJumpRaycastDistance, and grounded tells whether some of it is close to the feet. With a
// reach of 1 and ground 0.5 below the feet, hits is filled but grounded is false. The returned
// reference points at the cache, which the next frame's check overwrites.
const HumanPlayerController::GroundCheck& HumanPlayerController::CheckGround() {
    if (groundChecked) return cachedIsGrounded;
    const engine::vec3 origin = groundedPosition ? groundedPosition->Position() : transform().Position();
    engine::Physics::SphereCastAll(origin, kGroundProbeRadius, engine::vec3(0.f, -1.f, 0.f),
                                   Settings().playerJumpRaycastDistance, cachedIsGrounded.hits,
                                   engine::Layers::GetMask({PhysicsLayers::Ground}));
    cachedIsGrounded.grounded = HasHitNearFeet(cachedIsGrounded.hits);
    groundChecked = true;
    return cachedIsGrounded;
}

bool HumanPlayerController::HasHitNearFeet(const std::vector<engine::RaycastHit>& hits) const {
    const engine::vec3 feet = transform().Position();
    for (const engine::RaycastHit& hit : hits) {
        // This is the full distance, not just the height: a hit 0.15 below and 0.1 to the side is
        // about 0.18 away and counts, while 0.15 below and 0.15 to the side is about 0.21 and does
        // not.
        if (glm::distance(hit.point, feet) <= kGroundedDistance) return true;
    }
    return false;
}

// Leaving and landing use different tests, so the player does not flicker between the two. Take a
// reach of 1 and a ledge 3 high: past the edge the probe finds nothing and the hop starts once.
// During the fall, ground 0.6 below is found but is too far from the feet, so the player stays
// airborne. Within 0.2 of the feet the hop ends.
void HumanPlayerController::UpdateJumping() {
    const bool grounded = wasGrounded;
    const GroundCheck& check = CheckGround();
    if (check.hits.empty()) {
        // Cleared at once, so the following frames in the air do not add another impulse.
        wasGrounded = false;
        if (grounded) StartJump();
        return;
    }
    // A player who was grounded stays so while any ground is within reach, so running down a low
    // step causes no hop.
    if (grounded) return;
    if (HasHitNearFeet(check.hits)) EndJump();
}

void HumanPlayerController::StartJump() {
    Rigidbody().AddForce(engine::vec3(0.f, Settings().playerJumpForce, 0.f), engine::ForceMode::Impulse);
    if (Animator()) Animator()->SetBool(PlayerAnimatorNames::Jump, true);
    Haptic(FeedbackTypes::StartJump);
}

void HumanPlayerController::EndJump() {
    wasGrounded = true;
    if (Animator()) Animator()->SetBool(PlayerAnimatorNames::Jump, false);
    Haptic(FeedbackTypes::EndJump);
}

void HumanPlayerController::OnStep() {
    Haptic(FeedbackTypes::Footstep);
}

// ---- State requests ----

void HumanPlayerController::TryStartCover(CoverController& cover) {
    if (!IsActive() || stateMachineController->IsCurrent<MeleeState>() || IsInPass()) return;
    // Stored before the move request, which picks the cover state by looking at this reference.
    coverController = &cover;
    Haptic(FeedbackTypes::StartCover);
    TryStartMoveState();
}

void HumanPlayerController::TryStopCover(CoverController& cover) {
    // Only the remembered cover can end itself. If the player enters cover B before leaving cover
    // A, the late call from A is ignored and B stays in force.
    if (!coverController || coverController.Get() != &cover) return;
    coverController = {};
    TryStartMoveState();
}

void HumanPlayerController::TryStartMoveState() {
    if (!IsActive()) return;
    // Without a remembered cover this means free movement, so callers that want the player out of
    // cover clear the reference first.
    if (!coverController) {
        stateMachineController->StartState<DefaultMoveState>();
        return;
    }
    CoverController* cover = coverController.Get();
    stateMachineController->StartState<CoverMoveState>(
        [cover](CoverMoveState& state) { state.SetCoverController(cover); });
}

// ---- Passes ----

void HumanPlayerController::TryStartVaultState(VaultController& vault) {
    TryStartPassState<VaultState>(vault);
}

void HumanPlayerController::TryStartSlideState(SlideController& slide) {
    TryStartPassState<SlideState>(slide);
}

void HumanPlayerController::TryStartSwingState(SwingController& swing) {
    TryStartPassState<SwingState>(swing);
}

void HumanPlayerController::TryStartZiplineState(ZiplineController& zipline) {
    TryStartPassState<ZiplineState>(zipline);
}

bool HumanPlayerController::IsInPass() const {
    // The test names the abstract pass type instead of listing the passes, so it counts on
    // IsCurrent accepting states derived from it.
    return stateMachineController->IsCurrent<AbstractAnimatedPassState>();
}

template <typename State>
void HumanPlayerController::TryStartPassState(AbstractAnimatedPassController& obstacle) {
    // One pass runs at a time: an obstacle met during another pass is ignored rather than cutting
    // that one short.
    if (!IsActive() || IsInPass()) return;
    // Forgotten so that the next move request leads to free movement and not back to a cover the
    // player has left behind.
    coverController = {};
    AbstractAnimatedPassController* controller = &obstacle;
    stateMachineController->StartState<State>(
        [controller](State& state) { state.SetAnimatedPassController(controller); });
}

// ---- Ladders, ledges and beams ----

void HumanPlayerController::TryClimbLadder(LadderView& ladder) {
    // A repeated request does not restart the climb, and a melee under way is not broken off for a
    // ladder.
    if (!IsActive() || stateMachineController->IsCurrent<ClimbLadderState>() ||
        stateMachineController->IsCurrent<MeleeState>())
        return;
    game::LadderView* target = &ladder;
    stateMachineController->StartState<ClimbLadderState>(
        [target](ClimbLadderState& state) { state.SetLadderView(target); });
}

void HumanPlayerController::TryStartEdgeHangState(EdgeHangController& edge) {
    // Further requests during a hang are ignored, even from another edge, so the running state
    // keeps the edge it was given.
    if (!IsActive() || stateMachineController->IsCurrent<EdgeHangState>()) return;
    coverController = {};
    EdgeHangController* target = &edge;
    stateMachineController->StartState<EdgeHangState>(
        [target](EdgeHangState& state) { state.SetEdgeHangController(target); });
}

void HumanPlayerController::TryStartBalanceState(BalanceController& beam) {
    if (!IsActive() || stateMachineController->IsCurrent<BalanceState>()) return;
    coverController = {};
    BalanceController* target = &beam;
    stateMachineController->StartState<BalanceState>(
        [target](BalanceState& state) { state.SetBalanceController(target); });
}

void HumanPlayerController::TryStopBalanceState(BalanceController& beam) {
    const auto* balance = dynamic_cast<const BalanceState*>(CurrentState());
    // Only the beam being walked can end the balance, so a late call from a beam already left
    // changes nothing. With no current state the cast yields null and the call ends here too.
    if (!balance || balance->BalanceController() != &beam) return;
    TryStartMoveState();
}

// ---- Melee ----

void HumanPlayerController::TryStartMeleeStateIfNeccessary() {
    // The drop sphere has priority, then the melee spheres in their authored order. The first one
    // that holds a living enemy ends the search, so one call attacks at most one enemy.
    if (TryAttackFirstIn(dropOverlapSphereController.Get())) return;
    for (const auto& sphere : meleeOverlapSphereControllers) {
        if (TryAttackFirstIn(sphere.Get())) return;
    }
}

bool HumanPlayerController::TryAttackFirstIn(const OverlapSphereController* sphere) {
    if (!sphere) return false;
    for (engine::Collider* collider : sphere->Check()) {
        PlayerController* character = GetFromCollider(collider);
        // Passes over colliders without a character, characters that are not enemies, and dead
        // enemies. It also makes the dereferenced cast below valid, since the same cast has just
        // succeeded inside this check.
        if (!CanAttackPlayer(character)) continue;
        TryStartMeleeState(*dynamic_cast<ComputerPlayerController*>(character));
        // True means that a target was found, not that an attack began: TryStartMeleeState may
        // still refuse, and the remaining spheres are skipped all the same.
        return true;
    }
    return false;
}

void HumanPlayerController::TryStartMeleeState(ComputerPlayerController& enemy) {
    if (!IsActive() || stateMachineController->IsCurrent<EdgeHangState>()) return;
    if (stateMachineController->IsCurrent<ZiplineState>()) {
        // Struck in passing: the ride goes on.
        const float power = upgradeController ? upgradeController->CurrentPowerMultiplier() : 1.f;
        enemy.OnHit(transform().Position(), transform().Forward(), power);
        return;
    }
    ComputerPlayerController* target = &enemy;
    // This uses the near-feet test, not the hop's own flag, so a player with ground 0.5 below
    // attacks from the air even if no hop has started.
    if (IsGrounded()) {
        stateMachineController->StartState<MeleeState>(
            [target](MeleeState& state) { state.SetComputerPlayerController(target); });
        return;
    }
    stateMachineController->StartState<AirMeleeState>(
        [target](AirMeleeState& state) { state.SetComputerPlayerController(target); });
}

void HumanPlayerController::TryStartThrowState(ThrowableController& throwable) {
    if (!IsActive() || stateMachineController->IsCurrent<ThrowState>()) return;
    coverController = {};
    ThrowableController* object = &throwable;
    stateMachineController->StartState<ThrowState>(
        [object](ThrowState& state) { state.SetThrowableController(object); });
}

bool HumanPlayerController::CanAttackPlayer(const PlayerController* player) {
    const auto* enemy = dynamic_cast<const ComputerPlayerController*>(player);
    // A null player fails the cast and so gives false, which lets callers pass a lookup result
    // unchecked.
    return enemy && !enemy->IsDead();
}

// ---- Aim assist ----

HumanPlayerController::AimAssist HumanPlayerController::GetAimAssist() const {
    return SearchAimAssist(transform().Forward(), nullptr);
}

engine::vec3 HumanPlayerController::GetAimAssistDirection(const engine::Transform& target) const {
    // The target's own enemy is skipped so that the search looks for another one in that
    // direction. A target that is no enemy gives null, and then nobody is skipped. If no enemy
    // fits, the result is the flattened direction to the target itself.
    const ComputerPlayerController* skip = target.gameObject().GetComponent<ComputerPlayerController>();
    return SearchAimAssist(target.Position() - transform().Position(), skip).direction;
}

// Takes the first enemy in the level's list that fits, not the nearest. With limits of 10 and 30
// degrees, an enemy 8 away at 20 degrees wins over a later one 3 away at 5 degrees. The direction
// is not normalised: for a found enemy its length is the flat distance.
HumanPlayerController::AimAssist HumanPlayerController::SearchAimAssist(
    const engine::vec3& look, const ComputerPlayerController* skip) const {
    const engine::vec3 flatLook = engine::Flat(look);
    const engine::vec3 position = transform().Position();
    for (ComputerPlayerController* enemy : levelController->ComputerPlayerControllers()) {
        if (!enemy || enemy == skip) continue;
        const engine::vec3 v = engine::Flat(enemy->transform().Position() - position);
        // Both limits are exclusive, so an enemy exactly at the maximum distance or angle is not
        // picked.
        if (glm::length(v) >= Settings().aimAssistMaxDistance) continue;
        if (engine::Angle(v, flatLook) >= Settings().aimAssistMaxAngle) continue;
        return AimAssist{v, enemy};
    }
    return AimAssist{flatLook, nullptr};
}

// ---- Hit, death, revive ----

void HumanPlayerController::OnHit(const engine::vec3& worldHitPoint, const engine::vec3& direction,
                                  float powerMultiplier) {
    // The multiplier strengthens only the push on the body: at 2 the body force doubles while the
    // limb force stays as set.
    EnableRagdollAndDoImpact(worldHitPoint, direction, Settings().bulletImpactForceBody * powerMultiplier,
                             Settings().bulletImpactForceLimb);
    Die();
}

void HumanPlayerController::Die() {
    // Further hits on a dead player end here, so the death haptic and the dead state come once per
    // death.
    if (IsDead() || !hasControl) return;
    PlayerController::Die();
    Haptic(FeedbackTypes::PlayerDie, true);
    stateMachineController->StartState<DeadState>();
}

engine::vec3 HumanPlayerController::GetAndPopRevivePosition() {
    // If control was never given either, the last resort is the player's present position, so
    // there is always a result.
    if (auto recorded = humanPlayerTrackController->GetRespawnPosition()) return *recorded;
    // Nothing recorded yet (a death within the first track interval, or never on the ground): the
    // spot where the level first gave control is where the player stood safely last.
    return firstControlPosition.value_or(transform().Position());
}

void HumanPlayerController::Revive(const engine::vec3& position) {
    transform().SetPosition(position);
    RestoreSharedMaterial();
    ToggleRagdollEnabled(false);
    if (Settings().reviveParticles) {
        engine::InstantiateOptions options;
        // Parented to the level's runtime root instead of the player, so the effect stays at the
        // revive spot when the player runs on.
        options.parent = &levelController->RuntimeGeneratedRootTransform();
        options.position = position;
        engine::GameObject& effect = DiContainer().InstantiatePrefab(Settings().reviveParticles, options);
        if (auto* view = effect.GetComponent<ParticleSystemView>()) view->PlayAndDestroySmoothly();
    }
    if (Animator()) {
        // Reset comes before the trigger so that Revive acts on a freshly reset animator.
        Animator()->Reset();
        Animator()->SetTrigger(PlayerAnimatorNames::Revive);
    }
    // Die does nothing while the player is dead, so without this a revived player could not die
    // again.
    SetIsDead(false);
    // Revive leaves hasControl as it was and starts only the idle state; SetControl(true) is what
    // starts movement.
    stateMachineController->StartState<IdleState>();
}

// ---- One-shot animations ----

void HumanPlayerController::PlayAlternatingQuickPunchAnimation() {
    // The suffix is 1 when isLeftPunch is set and 0 otherwise, and flipping the flag afterwards
    // makes successive calls alternate between the two triggers.
    Trigger(std::string(PlayerAnimatorNames::PetPrefix) + (isLeftPunch ? "1" : "0"));
    isLeftPunch = !isLeftPunch;
}

void HumanPlayerController::PlayPunchAnimation() {
    Trigger(PlayerAnimatorNames::SimplePunch);
}

void HumanPlayerController::PlayCheerAnimation() {
    Trigger(PlayerAnimatorNames::Cheer);
}

void HumanPlayerController::PlayCheerAfterChestAnimation() {
    // The drawn number becomes part of the trigger name, a 3 giving the Cheer name followed by
    // "3", so the animator needs a trigger for each number that can be drawn.
    Trigger(std::string(PlayerAnimatorNames::Cheer) + std::to_string(engine::Random::Range(2, 5)));
}

void HumanPlayerController::PlayStepBackAnimation() {
    Trigger(PlayerAnimatorNames::StepBack);
    // The end point is fixed when the move starts: from the origin, facing +z, the player ends at
    // z = -0.5 after half a second, and turning meanwhile does not bend the path.
    engine::TransformTweens::Move(
        transform(), transform().Position() - transform().Forward() * kStepBackDistance, kStepBackDuration);
}

void HumanPlayerController::Trigger(std::string_view name) {
    if (Animator()) Animator()->SetTrigger(name);
}

void HumanPlayerController::Haptic(int id, bool heavy) {
    // The haptics of this class all pass through here, so this one check covers a level without a
    // FeedbackController.
    if (!feedbackController) return;
    feedbackController->Feedback(
        this, heavy ? engine::HapticType::HeavyImpact : engine::HapticType::LightImpact, id);
}

void HumanPlayerController::Register(engine::TypeRegistry& types) {
    auto player = types.Component<HumanPlayerController>("HumanPlayerController");
    // The shared character fields are registered on the same entry first, and the player's own are
    // chained after them.
    PlayerController::RegisterFields(player)
        .Field("aimTarget", &HumanPlayerController::aimTarget)
        .Field("groundedPosition", &HumanPlayerController::groundedPosition)
        .Field("meleeOverlapSphereControllers", &HumanPlayerController::meleeOverlapSphereControllers)
        .Field("dropOverlapSphereController", &HumanPlayerController::dropOverlapSphereController);
}

}  // namespace game
