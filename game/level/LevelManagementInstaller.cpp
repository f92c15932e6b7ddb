/*
 * Reads the level list from its content file, lets an optional start index adjust it, and binds it
 * together with the progression handler. Inject has to run before InstallBindings, because the
 * index it stores is used there.
 */
#include "game/level/LevelManagementInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/scene/TypeRegistry.h"
#include "game/publisher/AbstractProgressionHandler.h"
#include "game/publisher/KestrixProgressionHandler.h"
#include "game/shared/SettingsRecordLoader.h"

namespace game {

void LevelManagementInstaller::Inject(engine::Injector& in) {
    if (auto* start = in.TryResolve<std::optional<int>>("StartLevelIndex")) startLevelIndex = *start;
}

void LevelManagementInstaller::InstallBindings(engine::Container& container) {
    container.Bind<AbstractProgressionHandler>()
        .To<KestrixProgressionHandler>()
        .FromNewComponentOnNewGameObject()
        .AsSingle();
    SettingsRecordLoader::Load(TypeName(), settingsPath, levelManagementSettings);
    // Applied after the load, since the range check needs the loaded list, and before the binding,
    // so the bound settings already carry the index.
    ApplyStartLevel();
    container.BindInstance(levelManagementSettings).AsSingle();
}

void LevelManagementInstaller::ApplyStartLevel() {
    if (!startLevelIndex) return;
    const auto& levels = levelManagementSettings.GetOrderedLevels();
    const int index = *startLevelIndex;
    // With 5 levels in the list, 0 to 4 pass, while -1 and 5 are logged and leave the start index
    // as it was.
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        engine::Log::Error(TypeName(), "--level " + std::to_string(index) +
                                           " is not in the level list (count = " +
                                           std::to_string(levels.size()) + "); playing the saved level");
        return;
    }
    levelManagementSettings.SetStartLevelIndex(index);
}

void LevelManagementInstaller::Register(engine::TypeRegistry& types) {
    types.Component<LevelManagementInstaller>("LevelManagementInstaller")
        .Field("settingsPath", &LevelManagementInstaller::settingsPath);
}

}  // namespace game
