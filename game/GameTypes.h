#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The game's components and settings records, as content names them.
void RegisterGameTypes(engine::TypeRegistry& types);

}  // namespace game
