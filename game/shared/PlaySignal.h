#pragma once

namespace game {

// The main menu's play button was pressed: the current level starts.
struct PlaySignal {};

}  // namespace game
