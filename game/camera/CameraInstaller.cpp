#include "game/camera/CameraInstaller.h"

#include "engine/di/Container.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

void CameraInstaller::InstallBindings(engine::Container& container) {
    Load();
    container.BindInstance(cameraSettings).AsSingle();
}

void CameraInstaller::Load() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return;
    CameraSettings loaded;
    engine::ContentErrors errors;
    if (!runtime->Content().LoadRecord(settingsPath, loaded, errors)) {
        // A broken file ends the run; the default presets only carry the game to the end of the frame.
        runtime->FailOnContent(errors);
        cameraSettings = CameraSettings{};
        return;
    }
    cameraSettings = loaded;
}

void CameraInstaller::Register(engine::TypeRegistry& types) {
    types.Component<CameraInstaller>("CameraInstaller").Field("settingsPath", &CameraInstaller::settingsPath);
}

}  // namespace game
