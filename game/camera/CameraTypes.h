#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The camera rig's content types: CameraShakes, ShakeModel, CameraSettings, CameraInstaller and
// CameraController.
void RegisterCameraTypes(engine::TypeRegistry& types);

}  // namespace game
