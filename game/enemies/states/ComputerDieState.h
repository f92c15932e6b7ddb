#pragma once

#include "game/statemachine/AbstractState.h"

namespace game {

class AttributeWeaponController;
class ComputerPlayerController;

// The enemy goes down: its laser goes out and it dies (once; a second knock-out changes nothing).
class ComputerDieState : public AbstractState {
  public:
    void Inject(engine::Injector& injector) override;
    void Start() override;

  private:
    ComputerPlayerController* enemy = nullptr;
    AttributeWeaponController* weapon = nullptr;
};

}  // namespace game
