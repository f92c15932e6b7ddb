#pragma once

#include <memory>

#include "engine/animation/SplineFollower.h"
#include "engine/async/Tween.h"
#include "engine/core/Event.h"
#include "game/player/states/AbstractPlayerState.h"

namespace game {

class AttributeWeaponController;
class ComputerPlayerController;
class StateMachineController;

// A patrol along the enemy's path: it turns to face the way it will walk, waits for the walk
// animation and walks to the path's end; there it stops, looks around, turns about once the
// look-around is over and walks back. It watches its view cone all the while.
class ComputerWalkState : public AbstractPlayerState {
  public:
    enum class States { Idle = 0, IdleRotated = 1, LookAround = 2, LookAroundRotated = 3, Walking = 4 };

    // Seconds the turn toward the walk direction takes.
    static constexpr float TurnDuration = 0.5f;

    void Inject(engine::Injector& injector) override;
    void Start() override;
    void Update() override;
    void Stop() override;

    States State() const { return state; }
    engine::SplineFollower::Direction Direction() const { return direction; }

  private:
    void StepState();
    void TurnTowardWalkDirection();
    void StartWalking();
    void OnEndReached();
    // Where along its path the enemy stands, so that it starts there rather than jumping to the
    // path's first point.
    float PercentWhereEnemyStands() const;
    bool AnimatorPlaysOrEntersWalk() const;
    bool AnimatorPlaysWalk() const;

    engine::SplineFollower::Direction direction = engine::SplineFollower::Direction::Forward;
    engine::Tween tween;
    States state = States::Idle;
    ComputerPlayerController* enemy = nullptr;
    AttributeWeaponController* weapon = nullptr;
    StateMachineController* stateMachine = nullptr;
    engine::SplineFollower* follower = nullptr;
    engine::Event<>::Token endReachedSubscription = 0;
    // Lets the one-frame wait at a path end know whether this state is still running.
    std::shared_ptr<bool> running = std::make_shared<bool>(false);
};

}  // namespace game
