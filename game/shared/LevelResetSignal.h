#pragma once

namespace game {

// A level was put back to its starting state. Declared per level; nobody has to listen.
struct LevelResetSignal {};

}  // namespace game
