#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Touch input, the joysticks and the move screen, as content names them.
void RegisterInputTypes(engine::TypeRegistry& types);

}  // namespace game
