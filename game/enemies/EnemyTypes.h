#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the enemies.
void RegisterEnemyTypes(engine::TypeRegistry& types);

}  // namespace game
