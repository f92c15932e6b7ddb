#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the composition root and the game flow: the installers of the main scene, the
// Settings record, and the game screens the flow drives.
void RegisterFlowTypes(engine::TypeRegistry& types);

}  // namespace game
