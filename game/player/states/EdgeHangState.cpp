/*
 * Runs a ledge hang in two phases: shuffling along the ledge, then riding its climb point. Start
 * pulls the body to the hang point and sets the climb delay; OnLateUpdate times the push toward
 * the wall and, once it has lasted long enough, StartClimb hands over to the ledge's animation.
 * The climb ends through the ledge's Finish event or a timeout, and both lead to OnClimbFinished,
 * which asks the player for its next move state.
 */
#include "game/player/states/EdgeHangState.h"

#include <stdexcept>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/async/TransformTweens.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Haptics.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/interactables/EdgeHangController.h"
#include "game/player/ColliderController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/shared/Settings.h"

namespace game {

game::EdgeHangController* EdgeHangState::EdgeHangController() const {
    return edgeHangController.Get();
}

void EdgeHangState::SetEdgeHangController(game::EdgeHangController* edge) {
    edgeHangController = edge;
}

void EdgeHangState::Inject(engine::Injector& injector) {
    AbstractHorizontalConstrainedMoveState::Inject(injector);
    feedbackController = injector.TryResolve<FeedbackController>();
}

// Throws on an empty reference, so SetEdgeHangController has to come before Start. Unsubscribe
// tests the reference itself and so avoids the throw.
game::EdgeHangController& EdgeHangState::Edge() const {
    if (!edgeHangController) throw std::logic_error("EdgeHangState runs without a ledge");
    return *edgeHangController;
}

engine::Transform& EdgeHangState::Transform() const {
    return Edge().transform();
}

engine::BoxCollider& EdgeHangState::Collider() const {
    return Edge().Collider();
}

void EdgeHangState::Start() {
    AbstractHorizontalConstrainedMoveState::Start();
    mayClimbTime = engine::Time::Now() + Settings().edgeHangClimbDelay;
    engine::Rigidbody& body = Rigidbody();
    body.SetUseGravity(false);
    const engine::vec3 velocity = body.Velocity();
    // Vertical speed is dropped so that a fall doesn't work against the pull to the grip.
    body.SetVelocity({velocity.x, 0.f, velocity.z});
    const engine::vec3 grip = Edge().HangPoint().Position();
    // Only y and z are pulled to the grip; x stays where the player caught the ledge.
    pullUp = engine::TransformTweens::MoveY(body.transform(), grip.y, kPullDuration);
    pullIn = engine::TransformTweens::MoveZ(body.transform(), grip.z, kPullDuration);
    if (engine::Animator* animator = Animator()) animator->SetBool(PlayerAnimatorNames::Hang, true);
    HumanPlayerController().ColliderController().Crouch();
}

void EdgeHangState::Stop() {
    Unsubscribe();
    // A hang that ends within the pull's 0.2 s still has tweens running, which would go on moving
    // the body under the next state.
    pullUp.Kill();
    pullIn.Kill();
    AbstractHorizontalConstrainedMoveState::Stop();
    Rigidbody().SetUseGravity(true);
    if (engine::Animator* animator = Animator()) animator->SetBool(PlayerAnimatorNames::Hang, false);
    HumanPlayerController().ColliderController().Stand();
}

engine::vec3 EdgeHangState::OnPostProcessTransformedPlayerVelocity(const engine::vec3& transformedVelocity) {
    float x = transformedVelocity.x * (1.f - Settings().edgeHangExtraDrag);
    const float percentage = GetPlayerHorizontalPercentage();
    // At an end only the outward part is cut, so the player can still shuffle back: at percentage
    // 1 a speed of 2 becomes 0, but -2 stays.
    if ((percentage >= 1.f && x > 0.f) || (percentage <= -1.f && x < 0.f)) x = 0.f;
    return {x, 0.f, 0.f};
}

void EdgeHangState::OnLateUpdate(const engine::vec3& transformedJoystickDirection) {
    AbstractHorizontalConstrainedMoveState::OnLateUpdate(transformedJoystickDirection);
    // Until the delay is over the push isn't counted at all, so a stick already held toward the
    // wall starts from 0.
    if (engine::Time::Now() < mayClimbTime) return;
    const bool pushingIn = transformedJoystickDirection.z >= Settings().breakFromCoverMinJoystick;
    climbCumulativeTime = pushingIn ? climbCumulativeTime + engine::Time::DeltaTime() : 0.f;
    if (isClimbing) {
        FollowClimbPoint();
        return;
    }
    if (climbCumulativeTime >= Settings().breakFromCoverDuration) StartClimb();
}

void EdgeHangState::StartClimb() {
    isClimbing = true;
    climbStartTime = engine::Time::Now();
    if (feedbackController)
        feedbackController->Feedback(this, engine::HapticType::LightImpact, FeedbackTypes::EdgeClimb);
    // Subscribed before Play, so that an end reported straight away isn't missed.
    finishSubscription = Edge().Finish.Subscribe([this] { OnClimbFinished(); });
    Edge().Play(Rigidbody().Position());
    if (engine::Animator* animator = Animator()) animator->SetBool(PlayerAnimatorNames::Hang, false);
}

void EdgeHangState::FollowClimbPoint() {
    Rigidbody().MovePosition(Edge().Point().Position());
    // Measured in game time: a climb begun at 10 is given up from 13 on.
    if (engine::Time::Now() - climbStartTime < kMaxClimbDuration) return;
    engine::Log::Error("EdgeHangState", "the ledge '" + Edge().gameObject().Name() +
                                            "' never reported the end of its climb: letting go");
    OnClimbFinished();
}

// Reached from the ledge's event or the timeout, whichever is first; dropping the subscription
// keeps a late event from asking for a move state again.
void EdgeHangState::OnClimbFinished() {
    Unsubscribe();
    HumanPlayerController().TryStartMoveState();
}

// A token of 0 means no subscription, so the second call, when Stop follows OnClimbFinished, does
// nothing.
void EdgeHangState::Unsubscribe() {
    if (finishSubscription != 0 && edgeHangController)
        edgeHangController->Finish.Unsubscribe(finishSubscription);
    finishSubscription = 0;
}

}  // namespace game
