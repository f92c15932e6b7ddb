#pragma once

#include "engine/core/Math.h"

namespace engine {

// A half-line: origin and unit direction.
struct Ray {
    vec3 origin{0.f};
    vec3 direction{0.f, 0.f, 1.f};

    vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
