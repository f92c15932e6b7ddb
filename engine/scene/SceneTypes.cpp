/*
 * Registers the module's component types by handing the registry to RealTransform.
 */
#include "engine/scene/SceneTypes.h"

#include "engine/scene/RealTransform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterSceneTypes(TypeRegistry& types) {
    RealTransform::Register(types);
}

}  // namespace engine
