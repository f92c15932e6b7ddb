#pragma once

namespace engine {

class TypeRegistry;

// Content names of the DI module: the SceneContext and ObjectContext
// components that scenes and prefabs place on their context objects.
void RegisterDiTypes(TypeRegistry& types);

}  // namespace engine
