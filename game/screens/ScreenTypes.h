#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the screen framework (screens, elements, their animators
// and idle loops) and of the game's screens. Screen and element classes built
// on them register their own names with ScreenController::RegisterFields /
// ScreenElementController::RegisterFields.
void RegisterScreenTypes(engine::TypeRegistry& types);

}  // namespace game
