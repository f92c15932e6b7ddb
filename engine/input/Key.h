#pragma once

namespace engine {

// The keys the game reads: the steering keys. Window keys (Esc, F1, F11) are
// handled by the window backend itself.
enum class Key { W, A, S, D, Up, Down, Left, Right, Count };

}  // namespace engine
