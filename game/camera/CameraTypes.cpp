/*
 * Registers the camera's content types in one call; the shake enum and ShakeModel come in through
 * CameraSettings::Register.
 */
#include "game/camera/CameraTypes.h"

#include "game/camera/CameraController.h"
#include "game/camera/CameraInstaller.h"
#include "game/camera/CameraSettings.h"

namespace game {

void RegisterCameraTypes(engine::TypeRegistry& types) {
    CameraSettings::Register(types);
    CameraInstaller::Register(types);
    CameraController::Register(types);
}

}  // namespace game
