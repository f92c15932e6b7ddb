/*
 * Adds a fading sine along the punch vector to the value read at Begin.
 */
#include "engine/async/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

PunchTween::PunchTween(Getter getter, Setter setter, const vec3& punch, float length, int vibrato,
                       float elasticity)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.f, 1.f)) {
    duration = length;
    ease = Ease::Linear;
}

void PunchTween::Apply(float progress) {
    const float t = std::clamp(progress, 0.f, 1.f);
    // vibrato_ counts half waves: with 3 the value goes out, back behind the start scaled by
    // elasticity_, then out again, crossing the start at t = 1/3 and 2/3.
    float swing = std::sin(std::numbers::pi_v<float> * static_cast<float>(vibrato_) * t);
    if (swing < 0.f) swing *= elasticity_;
    // Exactly at rest at the end, whatever the sine's rounding.
    const float amount = t >= 1.f ? 0.f : swing * (1.f - t);
    setter_(origin_ + punch_ * amount);
}

}  // namespace engine
