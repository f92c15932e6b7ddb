/*
 * Reads the record at settingsPath into a member, then binds that member as the single instance.
 * The path is a registered field, so content can point to another file.
 */
#include "game/flow/CurrencyInstaller.h"

#include "engine/scene/TypeRegistry.h"

#include "engine/di/Container.h"
#include "game/shared/SettingsRecordLoader.h"

namespace game {

void CurrencyInstaller::InstallBindings(engine::Container& container) {
    SettingsRecordLoader::Load(TypeName(), settingsPath, currencySettings);
    container.BindInstance(currencySettings).AsSingle();
}

void CurrencyInstaller::Register(engine::TypeRegistry& types) {
    types.Component<CurrencyInstaller>("CurrencyInstaller")
        .Field("settingsPath", &CurrencyInstaller::settingsPath);
}

}  // namespace game
