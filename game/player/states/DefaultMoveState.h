#pragma once

#include "engine/core/Math.h"
#include "game/player/states/AbstractMoveState.h"

namespace game {

class IJoystickController;
class InputController;

// Free running with the joystick. Keeping the stick pushed far enough at full speed while touching
// the ground makes the player accelerate beyond the base speed along the run boost curve; letting go,
// slowing down or leaving the ground resets the boost. It also counts the seconds of continuous
// running, which decide between a kick and a punch.
class DefaultMoveState : public AbstractMoveState {
  public:
    void Inject(engine::Injector& injector) override;
    void Start() override;
    void Update() override;
    void Stop() override;

    // The joystick mover's velocity, boosted while the run boost holds.
    engine::vec3 OnPostProcessVelocity(const engine::vec3& velocity) const;
    // Seconds at top speed with the stick pushed far enough.
    float RunningTopSpeedTime() const { return runningTopSpeedTime; }

  private:
    IJoystickController* floatingJoystickController = nullptr;
    InputController* inputController = nullptr;
    float runningTopSpeedTime = 0.f;
};

}  // namespace game
