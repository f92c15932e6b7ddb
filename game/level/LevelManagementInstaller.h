#pragma once

#include <optional>
#include <string>

#include "engine/di/Injectable.h"
#include "engine/di/Installer.h"
#include "engine/scene/Component.h"
#include "game/level/LevelManagementSettings.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Binds the level list (read from its content file) and the analytics handler that hears of level
// starts and finishes. A development override of the level to play (`--level`) comes from the
// project context, as the optional int "StartLevelIndex".
class LevelManagementInstaller : public engine::Component,
                                 public engine::Installer,
                                 public engine::Injectable {
  public:
    static void Register(engine::TypeRegistry& types);

    static constexpr const char* kDefaultSettingsPath = "settings/LevelManagementSettings";

    // Authored: the content file of the record.
    std::string settingsPath = kDefaultSettingsPath;

    void Inject(engine::Injector& injector) override;
    void InstallBindings(engine::Container& container) override;
    const LevelManagementSettings& BoundSettings() const { return levelManagementSettings; }

  private:
    void ApplyStartLevel();

    LevelManagementSettings levelManagementSettings;
    std::optional<int> startLevelIndex;
};

}  // namespace game
