#pragma once

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"

namespace engine {

// One key of an animation track or curve: a value at a clip time (seconds).
template <typename T>
struct Keyframe {
    float time = 0.f;
    T value{};
};

inline vec3 InterpolateKey(const vec3& a, const vec3& b, float u) {
    return a + (b - a) * u;
}
inline float InterpolateKey(float a, float b, float u) {
    return a + (b - a) * u;
}
inline quat InterpolateKey(const quat& a, const quat& b, float u) {
    return glm::slerp(a, b, u);
}

// The value of keys sorted by time at `time`, interpolated linearly between the
// neighbouring keys; before the first key it is the first value, after the last
// key the last value. `keys` must not be empty.
template <typename T>
T SampleKeys(const std::vector<Keyframe<T>>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe<T>& key) { return t < key.time; });
    const Keyframe<T>& b = *after;
    const Keyframe<T>& a = *(after - 1);
    const float span = b.time - a.time;
    return InterpolateKey(a.value, b.value, span > 0.f ? (time - a.time) / span : 1.f);
}

}  // namespace engine
