#pragma once

#include <string>
#include <string_view>

#include "engine/di/Installer.h"
#include "engine/scene/Component.h"
#include "game/camera/CameraSettings.h"

namespace engine {
class Container;
class TypeRegistry;
}  // namespace engine

namespace game {

// Binds the camera's tuning for the main scene: the CameraSettings record read
// from its content file (settings/CameraSettings unless authored otherwise).
// A broken file is reported with its errors and the construction presets are
// used, so a typo never leaves the camera without shakes.
class CameraInstaller : public engine::Component, public engine::Installer {
  public:
    static constexpr const char* kDefaultSettingsPath = "settings/CameraSettings";

    // Authored: the content file of the record.
    std::string settingsPath = kDefaultSettingsPath;

    void InstallBindings(engine::Container& container) override;
    const CameraSettings& BoundSettings() const { return cameraSettings; }

    static void Register(engine::TypeRegistry& types);

  private:
    void Load();

    CameraSettings cameraSettings;
};

}  // namespace game
