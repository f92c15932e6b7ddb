#pragma once

namespace game {

// A level gave control to its characters. Declared per level; nobody has to listen.
struct LevelStartSignal {};

}  // namespace game
