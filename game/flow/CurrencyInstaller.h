#pragma once

#include <string>

#include "engine/di/Installer.h"
#include "engine/scene/Component.h"
#include "game/economy/CurrencySettings.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Binds the economy's tuning (upgrade costs and the punch force curve), read from its content file.
class CurrencyInstaller : public engine::Component, public engine::Installer {
  public:
    static void Register(engine::TypeRegistry& types);

    static constexpr const char* kDefaultSettingsPath = "settings/CurrencySettings";

    // Authored: the content file of the record.
    std::string settingsPath = kDefaultSettingsPath;

    void InstallBindings(engine::Container& container) override;
    const CurrencySettings& BoundSettings() const { return currencySettings; }

  private:
    CurrencySettings currencySettings;
};

}  // namespace game
