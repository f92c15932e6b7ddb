/*
 * Ties each preset's content name to its enum value, so content refers to shakes by name and not
 * by number.
 */
#include "game/camera/CameraShakes.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void RegisterCameraShakes(engine::TypeRegistry& types) {
    types.Enum<CameraShakes>("CameraShakes", {{"ShortLight", CameraShakes::ShortLight},
                                              {"Light", CameraShakes::Light},
                                              {"Medium", CameraShakes::Medium}});
}

}  // namespace game
