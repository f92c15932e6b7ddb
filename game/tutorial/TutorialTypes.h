#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the level's hints: the tutorial card, the trigger volume that finishes it and
// the floating words above the finish gate.
void RegisterTutorialTypes(engine::TypeRegistry& types);

}  // namespace game
