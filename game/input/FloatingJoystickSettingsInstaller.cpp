/*
 * Loads the floating joystick's settings from a content record and binds them alongside the
 * controller that uses them. Load returns a usable installer on each path, with either the loaded
 * values or the defaults, and InstallBindings then works the same way for both.
 */
#include "game/input/FloatingJoystickSettingsInstaller.h"

#include "engine/scene/TypeRegistry.h"

#include "engine/di/Container.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "game/input/FloatingJoystickController.h"

namespace game {

FloatingJoystickSettingsInstaller FloatingJoystickSettingsInstaller::Load(const std::string& path) {
    FloatingJoystickSettingsInstaller installer;
    engine::Runtime* runtime = engine::Runtime::Current();
    // Without a runtime there is no content library to read from, so the defaults are returned and
    // no error is raised.
    if (!runtime) return installer;
    engine::ContentErrors errors;
    if (runtime->Content().LoadRecord(path, installer, errors)) return installer;
    // A broken file ends the run; the defaults only carry the game to the end of the frame.
    runtime->FailOnContent(errors);
    // A fresh object rather than `installer`, which a failed load may have partly filled.
    return FloatingJoystickSettingsInstaller{};
}

void FloatingJoystickSettingsInstaller::InstallBindings(engine::Container& container) {
    // The controller's Inject resolves FloatingJoystickSettings by type, so it depends on the
    // binding that follows.
    container.Bind<FloatingJoystickController>().FromNewComponentOnNewGameObject().AsSingle();
    container.Bind<FloatingJoystickSettings>().FromValue(floatingJoystickSettings).AsSingle();
}

void FloatingJoystickSettingsInstaller::Register(engine::TypeRegistry& types) {
    types.Record<FloatingJoystickSettingsInstaller>("FloatingJoystickSettingsInstaller")
        .Field("floatingJoystickSettings", &FloatingJoystickSettingsInstaller::floatingJoystickSettings);
}

}  // namespace game
