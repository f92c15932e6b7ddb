#include "game/input/JoystickPlayerInstaller.h"

#include "engine/scene/TypeRegistry.h"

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
    // Read once: a move state installs it each time it starts.
    if (runtime->Content().LoadRecordOnce(path, installer, errors)) return installer;
    // A broken file ends the run; the defaults only carry the game to the end of the frame.
    runtime->FailOnContent(errors);
    return JoystickPlayerInstaller{};
}

void JoystickPlayerInstaller::InstallBindings(engine::Container& container) {
    container.Bind<JoystickPlayerController>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
    container.Bind<JoystickPlayerSettings>().FromValue(joystickPlayerSettings).AsSingle();
}

void JoystickPlayerInstaller::Register(engine::TypeRegistry& types) {
    types.Record<JoystickPlayerInstaller>("JoystickPlayerInstaller")
        .Field("joystickPlayerSettings", &JoystickPlayerInstaller::joystickPlayerSettings);
}

}  // namespace game
