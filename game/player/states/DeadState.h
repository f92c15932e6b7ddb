#pragma once

#include "game/player/states/AbstractPlayerState.h"

namespace game {

class LevelController;

// Knocked down: the level is told once, at the start, that it is lost.
class DeadState : public AbstractPlayerState {
  public:
    void Inject(engine::Injector& injector) override;
    void Start() override;

  private:
    LevelController* levelController = nullptr;
};

}  // namespace game
