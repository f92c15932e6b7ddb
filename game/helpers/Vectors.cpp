/*
 * Draws a random number between a vector's x and y, as a float or an integer depending on the
 * vector type.
 */
#include "game/helpers/Vectors.h"

#include "engine/core/Random.h"

namespace game {

float Vectors::RandomBetween(const engine::vec2& range) {
    return engine::Random::Range(range.x, range.y);
}

int Vectors::RandomBetween(const glm::ivec2& range) {
    return engine::Random::Range(range.x, range.y);
}

}  // namespace game
