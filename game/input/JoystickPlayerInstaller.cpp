#include "game/input/JoystickPlayerInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "game/input/JoystickPlayerController.h"

namespace game {

JoystickPlayerInstaller JoystickPlayerInstaller::Load(const std::string& path) {
    JoystickPlayerInstaller installer;
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return installer;
    engine::ContentErrors errors;
    if (runtime->Content().LoadRecord(path, installer, errors)) return installer;
    engine::Log::Error("JoystickPlayerInstaller", "using the construction defaults; " + path +
                                                      " has problems:\n" + engine::FormatErrors(errors));
    return JoystickPlayerInstaller{};
}

void JoystickPlayerInstaller::InstallBindings(engine::Container& container) {
    container.Bind<JoystickPlayerController>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
    container.Bind<JoystickPlayerSettings>().FromValue(joystickPlayerSettings).AsSingle();
}

}  // namespace game
