/*
 * Keeps the player at a cover wall, sliding along the volume's x, and decides when he leaves it.
 * FixedUpdate pushes a movable cover and snaps the body to the volume's local z = 0; the velocity
 * hook blocks movement past the ends. OnLateUpdate times two exits: pulling away from the wall,
 * which calls TryStopCover directly, and pushing out at an end, which first moves the player with
 * a tween. During that tween isAnimatingBreakOut suspends snapping, velocity limits and timers.
 * The cover must be set before Start.
 */
#include "game/player/states/CoverMoveState.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/async/TransformTweens.h"
#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/services/Haptics.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/input/IJoystickController.h"
#include "game/interactables/CoverController.h"
#include "game/player/ColliderController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/shared/Settings.h"

namespace game {

namespace {

// The break-out direction may lean this far from straight up (degrees) and still count as pushing
// out sideways at an end.
constexpr float kSideBreakOutMaxAngle = 170.f;

}  // namespace

game::CoverController* CoverMoveState::CoverController() const {
    return coverController.Get();
}

void CoverMoveState::SetCoverController(game::CoverController* cover) {
    coverController = cover;
}

void CoverMoveState::Inject(engine::Injector& injector) {
    AbstractHorizontalConstrainedMoveState::Inject(injector);
    feedbackController = &injector.Resolve<FeedbackController>();
}

game::CoverController& CoverMoveState::Cover() const {
    if (!coverController) throw std::logic_error("CoverMoveState runs without a cover");
    return *coverController;
}

engine::Transform& CoverMoveState::Transform() const {
    return Cover().VolumeTransform();
}

engine::BoxCollider& CoverMoveState::Collider() const {
    return Cover().Collider();
}

void CoverMoveState::Start() {
    SetJoystickSensitivity(Settings().coverJoystickSensitivity);
    AbstractHorizontalConstrainedMoveState::Start();
    if (engine::Animator* animator = Animator()) animator->SetBool(PlayerAnimatorNames::Cover, true);
    HumanPlayerController().ColliderController().Cover();
}

void CoverMoveState::FixedUpdate() {
    // The side step carries the player out of the cover, and snapping would drag him back to the
    // wall.
    if (isAnimatingBreakOut) return;
    UpdatePushing();
    SnapPosition();
}

void CoverMoveState::Stop() {
    // Stop can run inside UpdateBackBreakOut, through TryStopCover, and OnLateUpdate reads this
    // flag as soon as that call returns.
    isStopped = true;
    AbstractHorizontalConstrainedMoveState::Stop();
    if (engine::Animator* animator = Animator()) {
        animator->SetBool(PlayerAnimatorNames::Cover, false);
        animator->SetFloat(PlayerAnimatorNames::CoverPushSpeed, 0.f);
    }
    HumanPlayerController().ColliderController().Stand();
}

// At an end only movement back toward the middle passes: at the right limit an x velocity of 2
// becomes 0 while -2 is kept, and the left limit mirrors this. Pushing a movable cover then scales
// what is left of x.
engine::vec3 CoverMoveState::OnPostProcessTransformedPlayerVelocity(const engine::vec3& transformedVelocity) {
    if (isAnimatingBreakOut) return transformedVelocity;
    engine::vec3 velocity = transformedVelocity;
    const float percentage = GetPlayerHorizontalPercentage();
    if (percentage >= MaxHorizontalFreeMovementPercentage) {
        velocity.x = std::min(velocity.x, 0.f);
    } else if (percentage <= -MaxHorizontalFreeMovementPercentage) {
        velocity.x = std::max(velocity.x, 0.f);
    }
    if (Cover().Movable() && PushAmount() > 0.f) velocity.x *= kPushSideSlowdown;
    return velocity;
}

void CoverMoveState::OnLateUpdate(const engine::vec3& transformedJoystickDirection) {
    // Facing and animator direction are still updated during the side step; only the exit checks
    // below are skipped.
    SnapLookDirection();
    UpdateAnimatorDirection(transformedJoystickDirection);
    if (isAnimatingBreakOut) return;
    UpdateBackBreakOut(transformedJoystickDirection);
    // A back break-out ends this state at once; the side check is then no longer ours to make.
    if (isStopped) return;
    UpdateSideBreakOut(transformedJoystickDirection);
}

// Removes the part of the velocity at right angles to the wall, so following a pushed cover does
// not count as walking: a local (1, 0, 2) is measured as (1, 0, 0).
float CoverMoveState::GetAnimatorSpeed(const engine::vec3& flatVelocity) const {
    engine::vec3 local = Transform().InverseTransformDirection(flatVelocity);
    local.z = 0.f;
    return AbstractHorizontalConstrainedMoveState::GetAnimatorSpeed(Transform().TransformDirection(local));
}

// Only the stick's part against the volume's forward counts. The ramp starts below zero to form
// the dead zone: with coverPushDeadZone at 0.25, a press of 0.2 gives 0, 0.6 gives 0.5 and 1 gives
// 1.
float CoverMoveState::PushAmount() const {
    const float against = std::clamp(-TransformedJoystickDirection().z, 0.f, 1.f);
    const float deadZone = Settings().coverPushDeadZone;
    return std::clamp(engine::Lerp(-deadZone, 1.f, against), 0.f, 1.f);
}

// In the result a positive y means pulling away from the wall. The first form measures this in the
// volume's space; the second negates the raw stick, so (0.6, -0.8) becomes (-0.6, 0.8).
engine::vec2 CoverMoveState::GetJoystickDirection(const engine::vec3& transformedJoystickDirection) const {
    if (Cover().UseTransformedJoystickForBreakOut())
        return {transformedJoystickDirection.x, transformedJoystickDirection.z};
    return -JoystickController().Direction();
}

void CoverMoveState::UpdatePushing() {
    engine::Animator* animator = Animator();
    engine::Rigidbody* body = Cover().AttachedRigidbody();
    if (!Cover().Movable() || !body) {
        if (animator) animator->SetFloat(PlayerAnimatorNames::CoverPushSpeed, 0.f);
        return;
    }
    const float push = PushAmount();
    // The wall moves the way the player presses: into it, against the volume's forward.
    const engine::vec3 velocity = -Transform().Forward() * (push * Settings().coverPushForce);
    // The cover's own vertical velocity is kept, so it can still fall while being pushed.
    body->SetVelocity({velocity.x, body->Velocity().y, velocity.z});
    if (animator) animator->SetFloat(PlayerAnimatorNames::CoverPushSpeed, push);
}

void CoverMoveState::SnapPosition() {
    engine::Rigidbody& body = Rigidbody();
    // Clearing only the local z leaves the slide along the wall and the height as they are.
    engine::vec3 local = Transform().InverseTransformPoint(body.Position());
    local.z = 0.f;
    body.MovePosition(Transform().TransformPoint(local));
}

void CoverMoveState::UpdateBackBreakOut(const engine::vec3& transformedJoystickDirection) {
    // While this tween is set, the timer neither grows nor resets.
    if (RotateVisualsToCoverTween()) return;
    const engine::vec2 direction = GetJoystickDirection(transformedJoystickDirection);
    if (direction.y >= Settings().breakFromCoverMinJoystick) {
        // A timer at zero marks the start of a pull, so the haptic is not repeated while the stick
        // is held.
        if (timeBreakingOutBack <= 0.f) BreakOutHaptic();
        timeBreakingOutBack += engine::Time::DeltaTime();
    } else {
        // The pull has to be unbroken: a single frame below the threshold starts the count again.
        timeBreakingOutBack = 0.f;
    }
    if (timeBreakingOutBack >= Settings().breakFromCoverDuration)
        HumanPlayerController().TryStopCover(Cover());
}

void CoverMoveState::UpdateSideBreakOut(const engine::vec3& transformedJoystickDirection) {
    if (RotateVisualsToCoverTween()) return;
    const float percentage = GetPlayerHorizontalPercentage();
    const engine::vec2 direction = GetJoystickDirection(transformedJoystickDirection);
    // The position and angle are tested first, then the stick's full magnitude. The back exit
    // instead compares only the outward component with the same threshold.
    if (!IsPushingOutAtEnd(percentage, direction)) {
        timeBreakingOutSide = 0.f;
    } else if (JoystickController().Magnitude() >= Settings().breakFromCoverMinJoystick) {
        if (timeBreakingOutSide <= 0.f) BreakOutHaptic();
        timeBreakingOutSide += engine::Time::DeltaTime();
    } else {
        timeBreakingOutSide = 0.f;
    }
    if (timeBreakingOutSide >= Settings().breakFromCoverSideDuration) BreakOutSideways(percentage);
}

// Direction (1, 0) gives 90 degrees and counts as right; (0, -1), straight into the wall, gives
// 180 and lies outside both ranges. An angle of 0 belongs to both sides, so the percentage
// decides. A resting stick also gives 0, and the caller's magnitude test has to reject it.
bool CoverMoveState::IsPushingOutAtEnd(float percentage, const engine::vec2& direction) const {
    // Signed angle from the direction to straight up, counter-clockwise positive: right is +90.
    const float angle = glm::degrees(std::atan2(direction.x, direction.y));
    const bool towardRight = angle >= 0.f && angle <= kSideBreakOutMaxAngle;
    const bool towardLeft = angle >= -kSideBreakOutMaxAngle && angle <= 0.f;
    return (towardRight && percentage >= MaxHorizontalFreeMovementPercentage) ||
           (towardLeft && percentage <= -MaxHorizontalFreeMovementPercentage);
}

void CoverMoveState::BreakOutSideways(float percentage) {
    // Keeps the next OnLateUpdate from starting a second tween while this one runs.
    isAnimatingBreakOut = true;
    const game::CoverController& cover = Cover();
    const engine::vec3 target =
        percentage > 0.f ? cover.BreakOutPositionRight() : cover.BreakOutPositionLeft();
    engine::Transform& player = HumanPlayerController().transform();
    // The player keeps his own height, so the break-out position sets only where he ends up on the
    // ground plane.
    const engine::vec3 end{target.x, player.Position().y, target.z};
    // The step runs on after this state is gone, so it holds handles rather than the state.
    engine::Ref<game::HumanPlayerController> human = &HumanPlayerController();
    engine::Ref<game::CoverController> from = coverController;
    engine::Ref<game::CoverController> next =
        percentage > 0.f ? cover.transitionToRight : cover.transitionToLeft;
    // The old cover is left before the next one is entered. If the player or the old cover has
    // gone by then, nothing happens; with no neighbouring cover on that side, he simply leaves.
    engine::TransformTweens::Move(player, end, kBreakOutMoveDuration).OnComplete([human, from, next] {
        if (!human || !from) return;
        human->TryStopCover(*from);
        if (next) human->TryStartCover(*next);
    });
}

void CoverMoveState::BreakOutHaptic() {
    feedbackController->Feedback(this, engine::HapticType::LightImpact, FeedbackTypes::CoverBreakOut);
}

}  // namespace game
