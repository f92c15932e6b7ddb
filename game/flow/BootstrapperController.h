#pragma once

#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Marks the start-up scene; it has nothing to do in the running game.
class BootstrapperController : public engine::Component {
  public:
    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
