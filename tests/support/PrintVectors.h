#pragma once

#include <ostream>

#include "engine/core/Math.h"

// Vectors as test cases list as "(x, y, z)" in the test runner instead of their bytes. The printer is
// found beside the vector type, so it lives in the vector library's namespace.
namespace glm {

inline void PrintTo(const vec3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

}  // namespace glm
