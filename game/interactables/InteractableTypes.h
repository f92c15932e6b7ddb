#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the finish gate.
void RegisterInteractableTypes(engine::TypeRegistry& types);

}  // namespace game
