#pragma once

#include <string>

#include "engine/di/Installer.h"
#include "game/input/FloatingJoystickSettings.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The floating joystick's bindings, an authored record (content/settings/"Floating Joystick
// Settings Installer".json): a FloatingJoystickController on a new scene object, bound under its
// own type only, and its settings.
class FloatingJoystickSettingsInstaller : public engine::Installer {
  public:
    static void Register(engine::TypeRegistry& types);

    static constexpr const char* kResourcePath = "settings/Floating Joystick Settings Installer";

    FloatingJoystickSettings floatingJoystickSettings;

    // A missing or broken file is logged with every problem and the defaults are used.
    static FloatingJoystickSettingsInstaller Load(const std::string& path = kResourcePath);

    void InstallBindings(engine::Container& container) override;
};

}  // namespace game
