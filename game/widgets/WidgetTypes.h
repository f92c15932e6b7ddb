#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the coin and currency widgets: counters, coin targets, the
// earn view, the reward counter element and the reward-video button.
void RegisterWidgetTypes(engine::TypeRegistry& types);

}  // namespace game
