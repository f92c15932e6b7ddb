/*
 * Draws numbers and directions from one shared generator with a fixed starting seed, so the same
 * calls in the same order repeat.
 */
#include "engine/core/Random.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {
std::mt19937 generator{12345u};
}

void Random::Seed(uint32_t seed) {
    generator.seed(seed);
}
std::mt19937& Random::Generator() {
    return generator;
}

float Random::Value() {
    // The distribution excludes its upper bound; the next float after 1 lets 1 itself come up.
    return std::uniform_real_distribution<float>(0.f, std::nextafter(1.f, 2.f))(generator);
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(generator);
}

glm::vec3 Random::OnUnitSphere() {
    // Normal deviates give a uniform direction.
    std::normal_distribution<float> n(0.f, 1.f);
    for (;;) {
        const glm::vec3 v{n(generator), n(generator), n(generator)};
        const float len = glm::length(v);
        if (len > 1e-6f) return v / len;
    }
}

glm::vec3 Random::InsideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root avoids crowding the centre.
    return OnUnitSphere() * std::cbrt(Value());
}

}  // namespace engine
