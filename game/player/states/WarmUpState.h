#pragma once

#include "game/statemachine/AbstractState.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

// The pose before the level starts: the model faces the camera (world backward) and warms up; when
// it ends, the model turns back to the front over 0.4 s.
class WarmUpState : public AbstractState {
  public:
    static constexpr float kTurnBackDuration = 0.4f;

    void Inject(engine::Injector& injector) override;
    void Start() override;
    void Stop() override;

  private:
    engine::Animator* animator = nullptr;
    engine::Transform* visuals = nullptr;
};

}  // namespace game
