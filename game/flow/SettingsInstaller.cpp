/*
 * Loads the tuning record named by settingsPath into the installer's own Settings member and binds
 * it in the container as a single instance.
 */
#include "game/flow/SettingsInstaller.h"

#include "engine/scene/TypeRegistry.h"

#include "engine/di/Container.h"
#include "game/shared/SettingsRecordLoader.h"

namespace game {

void SettingsInstaller::InstallBindings(engine::Container& container) {
    // Loading comes first so that the record is filled before it is bound.
    SettingsRecordLoader::Load(TypeName(), settingsPath, settings);
    container.BindInstance(settings).AsSingle();
}

void SettingsInstaller::Register(engine::TypeRegistry& types) {
    types.Component<SettingsInstaller>("SettingsInstaller")
        .Field("settingsPath", &SettingsInstaller::settingsPath);
}

}  // namespace game
