#pragma once

#include "game/feedback/IFeedbackObject.h"
#include "game/player/states/AbstractPlayerState.h"

namespace engine {
class Container;
}

namespace game {

class HumanPlayerController;
class IMoveScreen;
class JoystickPlayerController;

// Base of every state in which the joystick moves the player (free running, cover, edge hang,
// beam). Each activation comes from a sub-container of its own, with its own joystick mover and
// touch tracker, which the state removes when it stops. Every frame it looks for an enemy in reach.
class AbstractMoveState : public AbstractPlayerState, public IFeedbackObject {
  public:
    void Inject(engine::Injector& injector) override;
    // The joystick mover takes over, heading where the body faces; the move screen shows.
    void Start() override;
    void Update() override;
    // The jump pose ends, the joystick mover lets go, and the state's own mover and touch tracker
    // are removed.
    void Stop() override;

  protected:
    game::JoystickPlayerController& JoystickPlayerController() const { return *joystickPlayerController; }
    game::HumanPlayerController& HumanPlayerController() const { return *humanPlayerController; }
    engine::Container& DiContainer() const { return *diContainer; }

  private:
    game::JoystickPlayerController* joystickPlayerController = nullptr;
    IMoveScreen* moveScreen = nullptr;
    game::HumanPlayerController* humanPlayerController = nullptr;
    engine::Container* diContainer = nullptr;
};

}  // namespace game
