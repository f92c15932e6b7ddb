#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/player/states/AbstractHorizontalConstrainedMoveState.h"

namespace game {

class CoverController;
class FeedbackController;

// Moving along a cover wall: the player crouches behind it with a lowered capsule, stays on the
// volume's centre plane and slides sideways, stopping at either end. Pulling the joystick back for
// a moment breaks out into free running; pushing on out at an end steps past the end of the wall
// and, where a neighbour cover is linked, straight into it. Pressing into a movable cover pushes
// it, which slows the sideways slide.
class CoverMoveState : public AbstractHorizontalConstrainedMoveState {
  public:
    static constexpr float MaxHorizontalFreeMovementPercentage = 0.99f;
    static constexpr float kBreakOutMoveDuration = 0.1f;
    static constexpr float kPushSideSlowdown = 0.3f;

    // The cover the player moves along; set by the player before the state starts.
    game::CoverController* CoverController() const;
    void SetCoverController(game::CoverController* cover);

    void Inject(engine::Injector& injector) override;
    void Start() override;
    void FixedUpdate() override;
    void Stop() override;

    engine::Transform& Transform() const override;
    engine::BoxCollider& Collider() const override;
    engine::vec3 OnPostProcessTransformedPlayerVelocity(const engine::vec3& transformedVelocity) override;
    void OnLateUpdate(const engine::vec3& transformedJoystickDirection) override;
    // Only the slide along the wall counts as running.
    float GetAnimatorSpeed(const engine::vec3& flatVelocity) const override;

    // How hard the joystick presses into the wall: 0 inside the dead zone, 1 at full deflection.
    float PushAmount() const;
    // The vector the break-outs read: the joystick in the cover's axes (x along the wall, y away
    // from it) where the cover asks for that, else the screen joystick turned to face the camera.
    engine::vec2 GetJoystickDirection(const engine::vec3& transformedJoystickDirection) const;
    float TimeBreakingOutBack() const { return timeBreakingOutBack; }
    float TimeBreakingOutSide() const { return timeBreakingOutSide; }
    bool IsAnimatingBreakOut() const { return isAnimatingBreakOut; }

  private:
    game::CoverController& Cover() const;
    void UpdatePushing();
    void SnapPosition();
    void UpdateBackBreakOut(const engine::vec3& transformedJoystickDirection);
    void UpdateSideBreakOut(const engine::vec3& transformedJoystickDirection);
    bool IsPushingOutAtEnd(float percentage, const engine::vec2& direction) const;
    void BreakOutSideways(float percentage);
    void BreakOutHaptic();

    engine::Ref<game::CoverController> coverController;
    FeedbackController* feedbackController = nullptr;
    float timeBreakingOutBack = 0.f;
    float timeBreakingOutSide = 0.f;
    bool isAnimatingBreakOut = false;
    bool isStopped = false;
};

}  // namespace game
