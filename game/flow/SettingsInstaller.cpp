#include "game/flow/SettingsInstaller.h"

#include "engine/di/Container.h"
#include "game/flow/SettingsRecordLoader.h"

namespace game {

void SettingsInstaller::InstallBindings(engine::Container& container) {
    SettingsRecordLoader::Load(TypeName(), settingsPath, settings);
    container.BindInstance(settings).AsSingle();
}

}  // namespace game
