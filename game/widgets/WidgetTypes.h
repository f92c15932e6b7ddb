#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the widgets: the coin and currency widgets (counters, coin
// targets, the earn view, the reward counter element, the reward-video button)
// and the HUD and menu widgets (progress bars, the level label, the upgrade
// button, the settings drop-down, pressable buttons, per-frame helpers).
void RegisterWidgetTypes(engine::TypeRegistry& types);

}  // namespace game
