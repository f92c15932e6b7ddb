#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the player character.
void RegisterPlayerTypes(engine::TypeRegistry& types);

}  // namespace game
