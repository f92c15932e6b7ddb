/*
 * Ties the two context component classes to their name strings in the caller's type registry.
 */
#include "engine/di/DiTypes.h"

#include "engine/di/ObjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void RegisterDiTypes(TypeRegistry& types) {
    types.Component<SceneContext>("SceneContext");
    types.Component<ObjectContext>("ObjectContext");
}

}  // namespace engine
