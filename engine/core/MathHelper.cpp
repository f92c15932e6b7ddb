/*
 * Rounds by truncating to an int and then testing the fmod remainder.
 */
#include "engine/core/MathHelper.h"

#include <cmath>

namespace engine {

int MathHelper::RealRoundToInt(float f) {
    const int whole = static_cast<int>(f);
    return std::fmod(f, 1.f) >= 0.5f ? whole + 1 : whole;
}

}  // namespace engine
