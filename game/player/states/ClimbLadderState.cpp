/*
 * Climbs by setting the body's vertical velocity in FixedUpdate, while LateUpdate pins x and z to
 * targetPos, which a tween carries from the starting place to the ladder's point. Letting go,
 * reaching the ground while steering down and the ladder's Exit event all end in LeaveLadder,
 * which starts DefaultMoveState. Start turns gravity off and Stop turns it on again, so the two
 * must stay paired. The ladder must be set before Start.
 */
#include "game/player/states/ClimbLadderState.h"

#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/services/Haptics.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/input/IJoystickController.h"
#include "game/input/InputController.h"
#include "game/interactables/LadderView.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/shared/Settings.h"
#include "game/statemachine/StateMachineController.h"

namespace game {

game::LadderView* ClimbLadderState::LadderView() const {
    return ladderView.Get();
}

void ClimbLadderState::SetLadderView(game::LadderView* ladder) {
    ladderView = ladder;
}

void ClimbLadderState::Inject(engine::Injector& injector) {
    AbstractPlayerState::Inject(injector);
    floatingJoystickController = &injector.Resolve<IJoystickController>();
    inputController = &injector.Resolve<InputController>();
    stateMachineController = &injector.Resolve<StateMachineController>();
    feedbackController = injector.TryResolve<FeedbackController>();
    humanPlayerController = &injector.Resolve<game::HumanPlayerController>();
}

game::LadderView& ClimbLadderState::Ladder() const {
    if (!ladderView) throw std::logic_error("ClimbLadderState runs without a ladder");
    return *ladderView;
}

void ClimbLadderState::Start() {
    engine::Rigidbody& body = Rigidbody();
    body.SetVelocity(engine::vec3(0.f));
    body.SetAngularVelocity(engine::vec3(0.f));
    // The stick holds the body on the rungs; gravity would let it sink whenever the stick rests.
    body.SetUseGravity(false);
    exitSubscription = Ladder().Exit.Subscribe([this] { LeaveLadder(); });
    if (engine::Animator* animator = Animator()) animator->SetBool(PlayerAnimatorNames::Ladder, true);
    targetPos = body.Position();
    // The tween moves the height as well, but LateUpdate takes only x and z from it, so the player
    // is not pulled up or down to the point.
    attach = engine::Tween::To([this] { return targetPos; },
                               [this](const engine::vec3& value) { targetPos = value; },
                               Ladder().Point().Position(), kAttachDuration)
                 .SetTarget(body);
    if (feedbackController)
        feedbackController->Feedback(this, engine::HapticType::LightImpact, FeedbackTypes::Footstep);
}

void ClimbLadderState::FixedUpdate() {
    // Checked before the climb, so the step that leaves the ladder sets no new climbing velocity.
    if (!inputController->IsTouching()) {
        LeaveLadder();
        return;
    }
    engine::Rigidbody& body = Rigidbody();
    const float climb = ClimbInput();
    body.SetVelocity(engine::Vec3::Up * (climb * Settings().ladderClimbSpeed * engine::Time::DeltaTime()));
    body.MoveRotation(engine::LookRotation(engine::Flat(Ladder().transform().Forward())));
    // Both conditions are needed: a player who starts climbing from the ground is still grounded
    // at first, and ground contact alone would throw him off at once.
    if (floatingJoystickController->Direction().y < 0.f && humanPlayerController->IsGrounded()) LeaveLadder();
}

void ClimbLadderState::LateUpdate() {
    engine::Rigidbody& body = Rigidbody();
    const engine::vec3 position = body.Position();
    body.SetPosition({targetPos.x, position.y, targetPos.z});
}

void ClimbLadderState::Stop() {
    // A token of 0 stands for no subscription, and the ladder itself may be gone by now. Clearing
    // the token keeps a second Stop from unsubscribing again.
    if (exitSubscription != 0 && ladderView) ladderView->Exit.Unsubscribe(exitSubscription);
    exitSubscription = 0;
    // Stopping within the first 0.2 s would otherwise leave a tween that writes into this state.
    attach.Kill();
    Rigidbody().SetUseGravity(true);
    if (engine::Animator* animator = Animator()) animator->SetBool(PlayerAnimatorNames::Ladder, false);
}

// A climb is vertical and has next to no flat velocity, so the base ratio would stay near zero;
// the signed stick value replaces it.
float ClimbLadderState::GetAnimatorSpeed(const engine::vec3& /*flatVelocity*/) const {
    return ClimbInput();
}

// The curve turns the strength of the push into a factor, and the stick's y adds direction: y of
// -0.5 with a curve value of 0.8 gives -0.4. Body and animation both use this value, which keeps
// them in step.
float ClimbLadderState::ClimbInput() const {
    const float magnitude = floatingJoystickController->Magnitude();
    return floatingJoystickController->Direction().y * Settings().ladderSpeedCurve.Evaluate(magnitude);
}

void ClimbLadderState::LeaveLadder() {
    // Letting go and the top of the volume may both come in one physics step.
    if (isLeaving) return;
    // Set before the switch, so a second call made while it is under way is ignored. Nothing here
    // clears the flag, so one instance serves one climb.
    isLeaving = true;
    stateMachineController->StartState<DefaultMoveState>();
}

}  // namespace game
