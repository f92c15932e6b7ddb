#pragma once

#include "engine/async/Tween.h"
#include "engine/core/Math.h"
#include "game/player/states/AbstractMoveState.h"

namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

namespace game {

class IJoystickController;
class PlayerController;

// A move state in which the joystick slides the player along one axis of a box volume (a cover
// wall, an edge, a beam): the joystick mover's velocity is expressed in the volume's axes, the other
// horizontal axis is dropped, and the player's model faces the volume's forward (turning there over
// the first 0.2 s). The two orientations say which axis stays.
class AbstractConstrainedMoveState : public AbstractMoveState {
  public:
    static constexpr float kTurnDuration = 0.2f;
    static constexpr float kDefaultJoystickSensitivity = 0.8f;

    void Inject(engine::Injector& injector) override;
    void Start() override;
    void LateUpdate() override;
    void Stop() override;

    // The volume: its transform (every measure is taken in its axes) and its box.
    virtual engine::Transform& Transform() const = 0;
    virtual engine::BoxCollider& Collider() const = 0;
    // The component of a volume-local direction along the move axis.
    virtual float GetMoveAxis(const engine::vec3& localDirection) const = 0;
    // A volume-local direction with the other horizontal axis removed.
    virtual engine::vec3 ClearNoMoveAxis(const engine::vec3& localDirection) const = 0;
    // The way the model faces while the state runs (world).
    virtual engine::vec3 GetLookAxis() const = 0;
    // The box's full length along the move axis (volume units).
    virtual float GetColliderMoveAxisSize() const = 0;
    virtual float JoystickSensitivity() const { return joystickSensitivity; }
    virtual void SetJoystickSensitivity(float value) { joystickSensitivity = value; }
    // The constrained velocity, in the volume's axes, before it goes back to world axes.
    virtual engine::vec3 OnPostProcessTransformedPlayerVelocity(const engine::vec3& transformedVelocity);
    // After the frame's updates, with the joystick in the volume's axes.
    virtual void OnLateUpdate(const engine::vec3& transformedJoystickDirection);

    // Where the player stands along the move axis: -1 at one end of the box, +1 at the other,
    // beyond ±1 outside it.
    float GetPlayerHorizontalPercentage() const;
    // The model's turn toward the volume while it runs; an empty tween afterwards.
    engine::Tween RotateVisualsToCoverTween() const;
    // The joystick on the ground plane (x, 0, y) times its magnitude, in the volume's axes.
    engine::vec3 TransformedJoystickDirection() const;
    // The joystick mover's velocity with the constraint applied (world axes).
    engine::vec3 PostProcessVelocity(const engine::vec3& velocity);

  protected:
    // Unless the model is still turning, it faces the look axis exactly.
    void SnapLookDirection();
    // "coverDirection": the joystick's component along the move axis.
    void UpdateAnimatorDirection(const engine::vec3& transformedJoystickDirection);

    IJoystickController& JoystickController() const { return *joystickController; }
    engine::Transform& Visuals() const { return *visuals; }
    game::PlayerController& PlayerController() const { return *playerController; }

  private:
    engine::Transform* visuals = nullptr;
    IJoystickController* joystickController = nullptr;
    game::PlayerController* playerController = nullptr;
    engine::Tween rotateVisualsToCoverTween;
    float joystickSensitivity = kDefaultJoystickSensitivity;
};

}  // namespace game
