#pragma once

#include <string_view>

#include "game/player/states/AbstractPlayerState.h"

namespace game {

class AbTestController;
class AttributeWeaponController;
class ColliderController;
class ComputerPlayerController;
class HumanPlayerController;
class StateMachineController;

// Base of the enemy's states that watch for the player: the enemy, its gun, its state machine and
// capsule, the player it looks for and the A/B flags, all from the enemy's own container.
class AbstractComputerState : public AbstractPlayerState {
  public:
    void Inject(engine::Injector& injector) override;

  protected:
    ComputerPlayerController& Enemy() const { return *enemy; }
    AttributeWeaponController& Weapon() const { return *weapon; }
    StateMachineController& Machine() const { return *stateMachine; }
    HumanPlayerController& Player() const { return *player; }
    ColliderController& Capsule() const { return *colliderController; }
    // The A/B flags; nullptr where no publisher adapter runs (then every flag reads off).
    const AbTestController* AbTest() const { return abTest; }

    void SetAnimatorBool(std::string_view name, bool value) const;
    void SetAnimatorTrigger(std::string_view name) const;
    // Whether the animator plays the state `name`, outside a cross-fade.
    bool AnimatorPlays(std::string_view name) const;
    // Whether the animator's current state is `name`, cross-fading away or not.
    bool AnimatorIsIn(std::string_view name) const;

  private:
    ComputerPlayerController* enemy = nullptr;
    AttributeWeaponController* weapon = nullptr;
    StateMachineController* stateMachine = nullptr;
    HumanPlayerController* player = nullptr;
    ColliderController* colliderController = nullptr;
    const AbTestController* abTest = nullptr;
};

}  // namespace game
