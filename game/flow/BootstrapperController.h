#pragma once

#include "engine/scene/Component.h"

namespace game {

// Marks the start-up scene; it has nothing to do in the running game.
class BootstrapperController : public engine::Component {
  public:
    std::string_view TypeName() const override { return "BootstrapperController"; }
};

}  // namespace game
