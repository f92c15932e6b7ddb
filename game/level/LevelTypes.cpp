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
    types.Record<LevelWrapper>("LevelWrapper")
        .Field("enabledOnSecondPlaythrough", &LevelWrapper::enabledOnSecondPlaythrough)
        .Field("repeatInfinitely", &LevelWrapper::repeatInfinitely)
        .Field("sceneName", &LevelWrapper::sceneName)
        .Field("scenePath", &LevelWrapper::scenePath);
    types.Record<LevelManagementSettings>("LevelManagementSettings")
        .Field("levelSceneFolderPath", &LevelManagementSettings::levelSceneFolderPath)
        .Field("generatedLevelScenePath", &LevelManagementSettings::generatedLevelScenePath)
        .Field("sceneLevels", &LevelManagementSettings::sceneLevels)
        .Field("automaticallyRegenerateOrderedLevels",
               &LevelManagementSettings::automaticallyRegenerateOrderedLevels)
        .Field("useAlphanumericOrdering", &LevelManagementSettings::useAlphanumericOrdering)
        .Field("orderedLevels", &LevelManagementSettings::orderedLevels);
    types.Component<LevelController>("LevelController")
        .Field("maximumAttainablePoints", &LevelController::maximumAttainablePoints);
    types.Component<LevelInstaller>("LevelInstaller");
    types.Component<LevelManagementInstaller>("LevelManagementInstaller")
        .Field("settingsPath", &LevelManagementInstaller::settingsPath);
    types.Component<LevelBounds>("LevelBounds")
        .Field("generateOnStart", &LevelBounds::generateOnStart)
        .Field("offset", &LevelBounds::offset)
        .Field("thickness", &LevelBounds::thickness)
        .Field("makeFloor", &LevelBounds::makeFloor)
        .Field("makeCeil", &LevelBounds::makeCeil);
}

}  // namespace game
