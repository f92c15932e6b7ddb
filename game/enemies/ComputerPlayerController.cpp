#include "game/enemies/ComputerPlayerController.h"

#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "game/level/ComputerDieSignal.h"

namespace game {

void ComputerPlayerController::Inject(engine::Injector& in) {
    signalBus = &in.Resolve<engine::SignalBus>();
}

void ComputerPlayerController::Die() {
    if (isDead) return;
    isDead = true;
    hasControl = false;
    signalBus->TryFire(ComputerDieSignal{*this});
}

}  // namespace game
