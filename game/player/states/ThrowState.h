#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/interactables/ThrowableController.h"
#include "game/player/states/AbstractPlayerState.h"

namespace engine {
class Transform;
}

namespace game {

class HumanPlayerController;
class LevelController;
class PlayerAnimatorRelay;

// The player picks a throwable up and throws it in one move. At the start he turns toward the
// target (the aim assist's guard, else a living guard within reach, else straight ahead) while the
// object flies into his hand; the throw clip's "OnThrow" moment lets it go at the target, raised to
// chest height, and hands back to moving. Ending early drops the object where it is.
class ThrowState : public AbstractPlayerState {
  public:
    static constexpr float kTurnDuration = 0.2f;
    // Aimed this far above a guard's feet.
    static constexpr float kTargetHeight = 1.f;
    // A throw clip that never reaches its moment still throws, so the player is never stuck.
    static constexpr float kThrowMomentTimeout = 1.5f;

    // The object picked up; set by the player before the state starts.
    game::ThrowableController* ThrowableController() const { return throwable.Get(); }
    void SetThrowableController(game::ThrowableController* value) { throwable = value; }
    // The guard thrown at, or nullptr.
    ComputerPlayerController* Target() const { return target.Get(); }
    bool HasThrown() const { return hasThrown; }

    void Inject(engine::Injector& injector) override;
    void Start() override;
    void Stop() override;
    // The throw clip's moment of release.
    void OnThrow();

    // The guard a throw goes at: the aim assist's pick while he lives, else the last living guard
    // of the level's list within the aim assist's distance.
    static ComputerPlayerController* PickTarget(const HumanPlayerController& player,
                                                const LevelController& level, float maxDistance);

  private:
    engine::Task WaitForThrowMoment();
    engine::vec3 ThrowDirection() const;

    engine::Ref<game::ThrowableController> throwable;
    PlayerAnimatorRelay* playerAnimatorRelay = nullptr;
    engine::Transform* throwableContainer = nullptr;
    HumanPlayerController* humanPlayerController = nullptr;
    LevelController* levelController = nullptr;
    engine::Ref<ComputerPlayerController> target;
    engine::Event<>::Token throwSubscription = 0;
    bool hasThrown = false;
    bool isStopped = false;
};

}  // namespace game
