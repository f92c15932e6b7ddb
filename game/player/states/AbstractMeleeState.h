#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "game/feedback/IFeedbackObject.h"
#include "game/player/states/AbstractPlayerState.h"

namespace engine {
class Container;
class Transform;
}  // namespace engine

namespace game {

class ComputerPlayerController;
class HumanPlayerController;
class PlayerAnimatorRelay;
class UpgradeController;

// One melee attack on one enemy. The player turns to the strike direction (toward another enemy
// behind the attacked one when the aim assist finds one, so the body is thrown into it), lunges
// along it at the speed the attack clip's "kickVelocity" curve gives, strikes the enemy when the
// clip marks the contact with the striking limb, and drops the game into a short slow motion. When
// the attack clip hands back to any free movement state (standing, walking or running) the player
// returns to its move state; an attack that never hands back ends after kMaxAttackDuration, so no
// clip can leave the player without control.
class AbstractMeleeState : public AbstractPlayerState, public IFeedbackObject {
  public:
    // An attack: the animator trigger that starts it and the tag of the animator states playing it.
    struct AttackModel {
        std::string trigger;
        std::string animationName;
    };

    static constexpr float kTurnDuration = 0.3f;
    static constexpr float kMinAnimatorSpeed = 0.15f;
    static constexpr float kMaxAnimatorSpeed = 1.f;
    // Seconds of game time: well beyond the longest attack clip with its cross-fades.
    static constexpr float kMaxAttackDuration = 2.f;

    // The enemy attacked; set by the player before the state starts.
    game::ComputerPlayerController* ComputerPlayerController() const;
    void SetComputerPlayerController(game::ComputerPlayerController* enemy);

    void Inject(engine::Injector& injector) override;
    void Start() override;
    void FixedUpdate() override;
    void Stop() override;
    float GetAnimatorSpeed(const engine::vec3& flatVelocity) const override;

    virtual AttackModel GetAttack() = 0;

    // The strike direction on the ground plane, fixed at the start.
    engine::vec3 LookDirection() const { return lookDirection; }
    bool IsStopped() const { return isStopped; }
    // The attack clip's contact moment, with the name of the striking limb.
    void OnMelee(const std::string& limb);
    void OnSlomo();

  protected:
    game::HumanPlayerController& HumanPlayerController() const { return *humanPlayerController; }

  private:
    // Turns to the strike once the attack begins and hands back to moving when it ends.
    engine::Task PlayAttack();
    bool IsEnteringAttack() const;
    bool IsPlayingAttack() const;
    bool IsHandingBack() const;
    // The attack is over for us: stopped by another state, or past its safety limit.
    bool IsOver() const;
    // The striking limb: the transform bound under its name in the player's container, else the
    // player's own descendant of that name.
    engine::Transform* FindLimb(const std::string& limb) const;
    void SetEnemyIgnoresPlayer(bool ignore) const;

    engine::Ref<game::ComputerPlayerController> computerPlayerController;
    engine::Container* diContainer = nullptr;
    game::HumanPlayerController* humanPlayerController = nullptr;
    PlayerAnimatorRelay* playerAnimatorRelay = nullptr;
    UpgradeController* upgradeController = nullptr;
    AttackModel attack;
    engine::vec3 lookDirection{0.f, 0.f, 1.f};
    float startTime = 0.f;
    engine::Event<const std::string&>::Token meleeSubscription = 0;
    engine::Event<>::Token slomoSubscription = 0;
    bool isStopped = false;
};

}  // namespace game
