#pragma once

namespace engine {

class TypeRegistry;

// Content names of the async module: the eases, loop and update modes (for
// authored tween settings), curve keys, scaled curves and the Timer component.
void RegisterAsyncTypes(TypeRegistry& types);

}  // namespace engine
