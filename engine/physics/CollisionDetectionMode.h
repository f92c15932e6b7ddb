#pragma once

namespace engine {

// Discrete bodies are tested where each step leaves them; continuous ones are
// also swept between steps, so a fast body cannot pass through thin walls.
enum class CollisionDetectionMode { Discrete, Continuous };

}  // namespace engine
