/*
 * Gathers the enemy components' registrations in one call; a component left out here is not
 * registered with the others by this function.
 */
#include "game/enemies/EnemyTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/enemies/ComputerPlayerInstaller.h"
#include "game/enemies/ComputerViewConeView.h"

namespace game {

void RegisterEnemyTypes(engine::TypeRegistry& types) {
    ComputerPlayerController::Register(types);
    ComputerPlayerInstaller::Register(types);
    ComputerViewConeView::Register(types);
}

}  // namespace game
