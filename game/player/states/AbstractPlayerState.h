#pragma once

#include "engine/core/Math.h"
#include "game/statemachine/AbstractState.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

struct Settings;

// Base of every character state with a body (the player's and the enemies'): each frame it keeps the
// animator's "speed" in step with the main body's flat velocity.
class AbstractPlayerState : public AbstractState {
  public:
    // The animator's id of "speed".
    static int AnimatorSpeedKey();

    void Inject(engine::Injector& injector) override;
    void Update() override;

    // The "speed" parameter for a flat velocity: its length over the player's base speed.
    virtual float GetAnimatorSpeed(const engine::vec3& flatVelocity) const;

  protected:
    engine::Animator* Animator() const { return animator; }
    engine::Rigidbody& Rigidbody() const { return *rigidbody; }
    const game::Settings& Settings() const { return *settings; }

  private:
    engine::Animator* animator = nullptr;
    engine::Rigidbody* rigidbody = nullptr;
    const game::Settings* settings = nullptr;
};

}  // namespace game
