#pragma once

#include <string>

#include "engine/di/Installer.h"
#include "engine/scene/Component.h"
#include "game/shared/Settings.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Binds the game's tuning record, read from its content file, as the one Settings of the main scene.
class SettingsInstaller : public engine::Component, public engine::Installer {
  public:
    static void Register(engine::TypeRegistry& types);

    static constexpr const char* kDefaultSettingsPath = "settings/Settings";

    // Authored: the content file of the record.
    std::string settingsPath = kDefaultSettingsPath;

    void InstallBindings(engine::Container& container) override;
    const Settings& BoundSettings() const { return settings; }

  private:
    Settings settings;
};

}  // namespace game
