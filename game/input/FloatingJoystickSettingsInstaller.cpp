#include "game/input/FloatingJoystickSettingsInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "game/input/FloatingJoystickController.h"

namespace game {

FloatingJoystickSettingsInstaller FloatingJoystickSettingsInstaller::Load(const std::string& path) {
    FloatingJoystickSettingsInstaller installer;
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return installer;
    engine::ContentErrors errors;
    if (runtime->Content().LoadRecord(path, installer, errors)) return installer;
    engine::Log::Error(
        "FloatingJoystickSettingsInstaller",
        "using the construction defaults; " + path + " has problems:\n" + engine::FormatErrors(errors));
    return FloatingJoystickSettingsInstaller{};
}

void FloatingJoystickSettingsInstaller::InstallBindings(engine::Container& container) {
    container.Bind<FloatingJoystickController>().FromNewComponentOnNewGameObject().AsSingle();
    container.Bind<FloatingJoystickSettings>().FromValue(floatingJoystickSettings).AsSingle();
}

}  // namespace game
