/*
 * Drives the rigid body from the joystick once per fixed step. While touched, the joystick's
 * direction and scaled magnitude are stored and turned into a velocity; then the body turns toward
 * the stored direction, the post-processors reshape the velocity in a chain, and the result is
 * written back. The stored direction and magnitude outlive the touch, so later steps still use
 * them. Inject has to supply the dependencies first; until then a step with control does nothing.
 */
#include "game/input/JoystickPlayerController.h"

#include "engine/scene/TypeRegistry.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "engine/physics/Rigidbody.h"
#include "game/input/IJoystickController.h"
#include "game/input/InputController.h"
#include "game/input/JoystickPlayerSettings.h"

namespace game {

namespace {

// A centred knob gives no direction worth turning to.
constexpr float kMinimumDirection = 0.01f;
constexpr float kMoveSpeedDecayRate = 10.f;

}  // namespace

// All but the body are kept as plain pointers, so those objects must outlive this component.
void JoystickPlayerController::Inject(engine::Injector& in) {
    inputController = &in.Resolve<InputController>();
    joystickController = &in.Resolve<IJoystickController>();
    settings = &in.Resolve<JoystickPlayerSettings>();
    rigidbody = engine::Ref<engine::Rigidbody>(&in.Resolve<engine::Rigidbody>());
}

// Swapping the processor of a known key takes an unregister first, and the new entry then runs
// last. Unregistering an unknown key does nothing.
void JoystickPlayerController::RegisterVelocityPostProcessor(const void* key,
                                                             VelocityPostProcessor processor) {
    const bool known = std::any_of(velocityPostProcessors.begin(), velocityPostProcessors.end(),
                                   [key](const PostProcessorEntry& entry) { return entry.key == key; });
    if (known) return;
    velocityPostProcessors.push_back({key, std::move(processor)});
}

void JoystickPlayerController::UnregisterVelocityPostProcessor(const void* key) {
    std::erase_if(velocityPostProcessors,
                  [key](const PostProcessorEntry& entry) { return entry.key == key; });
}

void JoystickPlayerController::FixedUpdate() {
    UpdateMovement();
}

void JoystickPlayerController::UpdateMovement() {
    const float step = engine::Time::DeltaTime();
    if (!hasControl) {
        // Without control the body is left alone and only the reported speed fades: a step of 0.02
        // s gives a factor of 0.2, taking 1.0 to 0.8. The cap at 1 keeps a step longer than 0.1 s
        // from overshooting below zero.
        moveSpeed = engine::Lerp(moveSpeed, 0.f, std::min(step * kMoveSpeedDecayRate, 1.f));
        return;
    }
    if (!rigidbody || !inputController || !joystickController || !settings) return;
    engine::Rigidbody& body = *rigidbody;
    engine::vec3 velocity = body.Velocity();
    if (inputController->IsTouching()) {
        const engine::vec2 direction = joystickController->Direction();
        // Leaves the whole step: no turn, no post-processors, and the last direction and magnitude
        // stay as they were.
        if (glm::length(direction) <= kMinimumDirection) return;
        lastDirection = engine::vec3(direction.x, 0.f, direction.y);
        lastMagnitude = joystickController->Magnitude() * sensitivity;
        ApplyJoystick(velocity);
    } else {
        body.SetAngularVelocity(engine::vec3(0.f));
    }
    Turn();
    runningPostProcessors = velocityPostProcessors;
    for (const PostProcessorEntry& entry : runningPostProcessors) velocity = entry.processor(velocity);
    body.SetVelocity(velocity);
    // A speed curve that gives nothing at this deflection leaves nothing to compare against.
    const float curveSpeed = settings->playerSpeed.Evaluate(lastMagnitude);
    moveSpeed = curveSpeed > 0.f ? glm::length(velocity) / curveSpeed : 0.f;
}

// Below the dead zone the body keeps the velocity the physics gave it.
void JoystickPlayerController::ApplyJoystick(engine::vec3& velocity) {
    const float deadZone = settings->playerSpeedDeadZonePercentage;
    if (lastMagnitude < deadZone) return;
    const engine::Rigidbody& body = *rigidbody;
    // Rescales the range above the dead zone to 0..1, so speed starts from the curve's beginning:
    // with a dead zone of 0.1, a magnitude of 0.55 gives 0.5.
    const float t = engine::InverseLerp(deadZone, 1.f, lastMagnitude);
    const engine::vec3 direction = settings->movementType == JoystickPlayerMovementTypes::MoveForwardDirection
                                       ? body.Rotation() * engine::Vec3::Forward
                                       : glm::normalize(lastDirection);
    // The horizontal direction would otherwise overwrite the vertical speed, and with it any fall
    // in progress.
    const float verticalVelocity = velocity.y;
    velocity = direction * settings->playerSpeed.Evaluate(t);
    velocity.y = verticalVelocity;
}

float JoystickPlayerController::MaxTurnStep() const {
    // With a top multiplier of 0.7 and a magnitude of 0.5 the factor is 0.85; at 4000 degrees per
    // second and a 0.02 s step that allows 68 degrees.
    const float multiplier =
        engine::Lerp(1.f, settings->playerRotationSpeedTopVelocityMultiplier, lastMagnitude);
    return settings->playerRotationSpeed * multiplier * engine::Time::DeltaTime();
}

// Runs also without a finger, so the body finishes turning toward the last direction.
void JoystickPlayerController::Turn() const {
    // SetLastDirection accepts a zero vector, which gives no facing to turn to.
    if (glm::length(lastDirection) <= 0.f) return;
    engine::Rigidbody& body = *rigidbody;
    const float targetYaw = engine::QuatToEuler(engine::LookRotation(lastDirection)).y;
    const float currentYaw = engine::QuatToEuler(body.Rotation()).y;
    const float maxStep = MaxTurnStep();
    // A 90 degree difference with a 68 degree limit turns 68 now and the rest next step. The limit
    // must not be negative, since std::clamp needs its lower bound at or below its upper one.
    const float turn = std::clamp(engine::DeltaAngle(currentYaw, targetYaw), -maxStep, maxStep);
    if (turn == 0.f) return;
    body.MoveRotation(body.Rotation() * engine::AngleAxis(turn, engine::Vec3::Up));
}

void JoystickPlayerController::Register(engine::TypeRegistry& types) {
    types.Component<JoystickPlayerController>("JoystickPlayerController");
}

}  // namespace game
