#pragma once

#include <cstdint>
#include <random>

#include <glm/vec3.hpp>

namespace engine {

// The one shared random generator. Seedable so headless runs and tests repeat exactly.
class Random {
  public:
    static void Seed(uint32_t seed);
    // A float in [min, max] (inclusive, as authored ranges expect).
    static float Range(float min, float max);
    // An int in [min, max) — the exclusive upper bound used for picking list indices.
    static int Range(int min, int max);
    // A float in [0, 1].
    static float Value();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();

    static std::mt19937& Generator();
};

}  // namespace engine
