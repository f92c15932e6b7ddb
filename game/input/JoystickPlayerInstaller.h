#pragma once

#include <string>

#include "engine/di/Installer.h"
#include "game/input/JoystickPlayerSettings.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The move states' joystick bindings, an authored record (content/settings/"Joystick Player
// Settings Installer".json). Each move state's sub-container installs it:
//
//   JoystickPlayerInstaller::Load().InstallBindings(subContainer);
//
// which binds a fresh JoystickPlayerController on a new scene object (single, created when the
// sub-container starts) and the settings record.
class JoystickPlayerInstaller : public engine::Installer {
  public:
    static void Register(engine::TypeRegistry& types);

    static constexpr const char* kResourceName = "Joystick Player Settings Installer";
    static constexpr const char* kResourcePath = "settings/Joystick Player Settings Installer";

    JoystickPlayerSettings joystickPlayerSettings;

    // Reads the installer from content. A missing or broken file is logged with every problem and
    // the construction defaults are used, so the player still moves.
    static JoystickPlayerInstaller Load(const std::string& path = kResourcePath);

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
