#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the worlds: the world looks and materials, the geometry's material roles, the
// sky and the prop anchors.
void RegisterWorldTypes(engine::TypeRegistry& types);

}  // namespace game
