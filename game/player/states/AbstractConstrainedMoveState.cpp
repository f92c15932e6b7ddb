/*
 * Restricts joystick movement to one axis of a box volume and keeps the model facing the volume's
 * look axis. Start turns the model and hooks a velocity filter into the joystick mover; LateUpdate
 * holds the facing and feeds the animator; Stop undoes the hook, the sensitivity and the turn.
 * Subclasses supply the volume and its axes, and an override of Start or Stop has to call the base
 * to keep the pair balanced.
 */
#include "game/player/states/AbstractConstrainedMoveState.h"

#include "engine/animation/Animator.h"
#include "engine/async/TransformTweens.h"
#include "engine/di/Injector.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "game/input/IJoystickController.h"
#include "game/input/JoystickPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerController.h"

namespace game {

void AbstractConstrainedMoveState::Inject(engine::Injector& injector) {
    AbstractMoveState::Inject(injector);
    visuals = &injector.Resolve<engine::Transform>("Visuals");
    joystickController = &injector.Resolve<IJoystickController>();
    playerController = &injector.Resolve<game::PlayerController>();
}

void AbstractConstrainedMoveState::Start() {
    AbstractMoveState::Start();
    rotateVisualsToCoverTween =
        engine::TransformTweens::Rotate(Visuals(), engine::LookRotation(GetLookAxis()), kTurnDuration);
    JoystickPlayerController().SetSensitivity(JoystickSensitivity());
    // The filter captures this state and is registered under its address, so Stop has to remove it
    // before the state goes away.
    JoystickPlayerController().RegisterVelocityPostProcessor(
        this, [this](const engine::vec3& velocity) { return PostProcessVelocity(velocity); });
}

void AbstractConstrainedMoveState::LateUpdate() {
    OnLateUpdate(TransformedJoystickDirection());
}

void AbstractConstrainedMoveState::Stop() {
    // The opening turn is ended first; otherwise, on an early exit, it would compete with the turn
    // back over the model's rotation.
    rotateVisualsToCoverTween.Kill();
    rotateVisualsToCoverTween = {};
    engine::TransformTweens::LocalRotate(Visuals(), engine::kIdentity, kTurnDuration);
    JoystickPlayerController().SetSensitivity(1.f);
    JoystickPlayerController().UnregisterVelocityPostProcessor(this);
    AbstractMoveState::Stop();
}

engine::vec3 AbstractConstrainedMoveState::OnPostProcessTransformedPlayerVelocity(
    const engine::vec3& transformedVelocity) {
    return transformedVelocity;
}

void AbstractConstrainedMoveState::OnLateUpdate(const engine::vec3& transformedJoystickDirection) {
    SnapLookDirection();
    UpdateAnimatorDirection(transformedJoystickDirection);
}

float AbstractConstrainedMoveState::GetPlayerHorizontalPercentage() const {
    const engine::vec3 local =
        Transform().InverseTransformPoint(PlayerController().transform().Position()) - Collider().Center();
    // Half the length is the distance from centre to end: in a box of length 4, a player 1 unit
    // from the centre gives 1 / 2 = 0.5. The size must not be zero.
    return GetMoveAxis(local) / (GetColliderMoveAxisSize() * 0.5f);
}

engine::Tween AbstractConstrainedMoveState::RotateVisualsToCoverTween() const {
    // A finished or killed turn is returned as an empty tween, which is what SnapLookDirection
    // tests before it takes over the facing.
    return rotateVisualsToCoverTween.IsActive() ? rotateVisualsToCoverTween : engine::Tween{};
}

engine::vec3 AbstractConstrainedMoveState::TransformedJoystickDirection() const {
    const engine::vec2 direction = JoystickController().Direction();
    // Direction (0.6, 0.8) with magnitude 0.5 becomes (0.3, 0, 0.4) before it is turned into the
    // volume's axes.
    const engine::vec3 joystick =
        engine::vec3(direction.x, 0.f, direction.y) * JoystickController().Magnitude();
    return Transform().InverseTransformDirection(joystick);
}

engine::vec3 AbstractConstrainedMoveState::PostProcessVelocity(const engine::vec3& velocity) {
    // The unwanted axis is cleared before the hook runs, so whatever an override adds, on any
    // axis, is kept. For an unrotated volume with x as move axis, (3, 0, 4) becomes (3, 0, 0).
    const engine::vec3 local = ClearNoMoveAxis(Transform().InverseTransformDirection(velocity));
    return Transform().TransformDirection(OnPostProcessTransformedPlayerVelocity(local));
}

void AbstractConstrainedMoveState::SnapLookDirection() {
    // Setting the forward during the turn would cut the smooth rotation short.
    if (RotateVisualsToCoverTween()) return;
    Visuals().SetForward(GetLookAxis());
}

void AbstractConstrainedMoveState::UpdateAnimatorDirection(const engine::vec3& transformedJoystickDirection) {
    if (engine::Animator* animator = Animator())
        animator->SetFloat(PlayerAnimatorNames::CoverDirection, GetMoveAxis(transformedJoystickDirection));
}

}  // namespace game
