#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// The publisher adapter's content types: KestrixMediator, AbTestController and
// the progression handlers.
void RegisterPublisherTypes(engine::TypeRegistry& types);

}  // namespace game
