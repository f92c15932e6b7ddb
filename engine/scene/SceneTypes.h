#pragma once

namespace engine {

class TypeRegistry;

// Content names of the scene module's own components: RealTransform.
void RegisterSceneTypes(TypeRegistry& types);

}  // namespace engine
