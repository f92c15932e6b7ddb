#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Math.h"

namespace engine {

class Vectors {
  public:
    // The ground-plane projection (x, z).
    static vec2 ToVector2(const vec3& v) { return {v.x, v.z}; }
    // A float from x to y, both included (the engine's shared generator).
    static float RandomBetween(const vec2& range);
    // An int from x up to, but not including, y.
    static int RandomBetween(const glm::ivec2& range);
};

}  // namespace engine
