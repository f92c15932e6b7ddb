#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the shared helpers: the AnimationCurvePlayer component (with
// the scene and async modules' names the game's content uses).
void RegisterHelpersTypes(engine::TypeRegistry& types);

}  // namespace game
