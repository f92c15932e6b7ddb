/*
 * Keeps two timers on top of the base move state and turns one of them into extra speed. Update
 * advances both from the mover's speed, and the velocity hook registered in Start reads the boost
 * timer through a settings curve. The hook is keyed by this state and calls back into it, so Stop
 * has to remove it.
 */
#include "game/player/states/DefaultMoveState.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/di/Injector.h"
#include "game/input/IJoystickController.h"
#include "game/input/InputController.h"
#include "game/input/JoystickPlayerController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/Settings.h"

namespace game {

namespace {

// The mover's relative speed from which the player counts as running at top speed.
constexpr float kTopSpeed = 0.98f;

}  // namespace

void DefaultMoveState::Inject(engine::Injector& injector) {
    AbstractMoveState::Inject(injector);
    floatingJoystickController = &injector.Resolve<IJoystickController>();
    inputController = &injector.Resolve<InputController>();
}

void DefaultMoveState::Start() {
    AbstractMoveState::Start();
    HumanPlayerController().SetRunningTotalTime(0.f);
    JoystickPlayerController().RegisterVelocityPostProcessor(
        this, [this](const engine::vec3& velocity) { return OnPostProcessVelocity(velocity); });
}

void DefaultMoveState::Update() {
    AbstractMoveState::Update();
    const float moveSpeed = JoystickPlayerController().MoveSpeed();
    const float delta = engine::Time::DeltaTime();
    // The smallest positive normal float stands for any real movement; one frame at rest clears
    // the run time that MeleeState compares for its kick.
    if (moveSpeed >= std::numeric_limits<float>::min()) {
        HumanPlayerController().SetRunningTotalTime(HumanPlayerController().RunningTotalTime() + delta);
    } else {
        HumanPlayerController().SetRunningTotalTime(0.f);
    }
    const bool pushedFullSpeed = moveSpeed >= kTopSpeed && floatingJoystickController->Magnitude() >=
                                                               Settings().runExtraMinimumJoystick;
    runningTopSpeedTime = pushedFullSpeed ? runningTopSpeedTime + delta : 0.f;
}

engine::vec3 DefaultMoveState::OnPostProcessVelocity(const engine::vec3& velocity) const {
    if (!HumanPlayerController().IsGrounded() || !inputController->IsTouching()) return velocity;
    // The curve gives the extra share: a value of 0.2 makes the factor 1.2 on x and z, while y
    // keeps its speed so that the boost doesn't change vertical motion.
    const float k = Settings().runExtraSpeedCurve.Evaluate(runningTopSpeedTime) + 1.f;
    return {velocity.x * k, velocity.y, velocity.z * k};
}

void DefaultMoveState::Stop() {
    JoystickPlayerController().UnregisterVelocityPostProcessor(this);
    AbstractMoveState::Stop();
}

}  // namespace game
