/*
 * Passes one registry to the Register function of each level type, so a new type in this area
 * needs its own call here to be registered along with the others.
 */
#include "game/level/LevelTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/level/LevelBounds.h"
#include "game/level/LevelController.h"
#include "game/level/LevelInstaller.h"
#include "game/level/LevelManagementInstaller.h"
#include "game/level/LevelManagementSettings.h"
#include "game/level/LevelWrapper.h"

namespace game {

void RegisterLevelTypes(engine::TypeRegistry& types) {
    LevelWrapper::Register(types);
    LevelManagementSettings::Register(types);
    LevelController::Register(types);
    LevelInstaller::Register(types);
    LevelManagementInstaller::Register(types);
    LevelBounds::Register(types);
}

}  // namespace game
