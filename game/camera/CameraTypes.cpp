#include "game/camera/CameraTypes.h"

#include "game/camera/CameraSettings.h"

namespace game {

void RegisterCameraTypes(engine::TypeRegistry& types) {
    CameraSettings::Register(types);
}

}  // namespace game
