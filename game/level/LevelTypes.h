#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of level management: the level list and its entries, the level root and the
// level's context, and the level bounds.
void RegisterLevelTypes(engine::TypeRegistry& types);

}  // namespace game
