#pragma once

namespace game {

// The loop a screen element plays while it is shown.
enum class IdleAnimationTypes { None = 0, Scale = 1 };

}  // namespace game
