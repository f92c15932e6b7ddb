/*
 * Stores a box as its two extreme corners and derives centre, size and half-size on demand. Both
 * Encapsulate overloads only grow the box. They start from what it already holds, so a default box
 * keeps the origin inside.
 */
#pragma once

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in world (or local) space.
struct Bounds {
    vec3 min{0.f};
    vec3 max{0.f};

    static Bounds FromCenterSize(const vec3& center, const vec3& size) {
        return {center - size * 0.5f, center + size * 0.5f};
    }
    vec3 Center() const { return (min + max) * 0.5f; }
    vec3 Size() const { return max - min; }
    vec3 Extents() const { return (max - min) * 0.5f; }
    bool Contains(const vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    void Encapsulate(const vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    // The box around this box after `m` (exact for the box's corners).
    Bounds Transformed(const mat4& m) const {
        // The centre moves as a point; the absolute axis columns, scaled by the half-sizes, add up
        // to the new half-size. Half-sizes of 1 turned 45 degrees about z reach about 1.41 in x
        // and y.
        const vec3 center = vec3(m * vec4(Center(), 1.f));
        const vec3 e = Extents();
        const vec3 extent =
            glm::abs(vec3(m[0])) * e.x + glm::abs(vec3(m[1])) * e.y + glm::abs(vec3(m[2])) * e.z;
        return {center - extent, center + extent};
    }
};

}  // namespace engine
