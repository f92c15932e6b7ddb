#include "game/flow/CurrencyInstaller.h"

#include "engine/di/Container.h"
#include "game/flow/SettingsRecordLoader.h"

namespace game {

void CurrencyInstaller::InstallBindings(engine::Container& container) {
    SettingsRecordLoader::Load(TypeName(), settingsPath, currencySettings);
    container.BindInstance(currencySettings).AsSingle();
}

}  // namespace game
