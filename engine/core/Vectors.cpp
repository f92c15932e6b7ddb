/*
 * Draws from the shared Random generator, with a range's x and y as the bounds.
 */
#include "engine/core/Vectors.h"

#include "engine/core/Random.h"

namespace engine {

float Vectors::RandomBetween(const vec2& range) {
    return Random::Range(range.x, range.y);
}

int Vectors::RandomBetween(const glm::ivec2& range) {
    return Random::Range(range.x, range.y);
}

}  // namespace engine
