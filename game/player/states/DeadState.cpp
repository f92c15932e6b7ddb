/*
 * Tells the level controller of the loss, so Inject must run before Start, which uses the resolved
 * pointer unchecked.
 */
#include "game/player/states/DeadState.h"

#include "engine/di/Injector.h"
#include "game/level/LevelController.h"

namespace game {

void DeadState::Inject(engine::Injector& injector) {
    AbstractPlayerState::Inject(injector);
    levelController = &injector.Resolve<LevelController>();
}

void DeadState::Start() {
    levelController->FinishLevel(false);
}

}  // namespace game
