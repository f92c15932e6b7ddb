/*
 * Plays a shake as a path through random swing ends added to a start position. Begin reads the
 * origin and draws the path once; Apply then only eases between neighbouring ends, so a given
 * progress yields the same position until Begin runs again. The closing zero offset brings the
 * value back to the origin.
 */
#include "engine/async/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/async/Ease.h"
#include "engine/core/Random.h"

namespace engine {

ShakeTween::ShakeTween(Getter getter, Setter setter, float length, const vec3& strength, int vibrato,
                       float randomness, bool fadeOut)
    : getter_(std::move(getter)),
      setter_(std::move(setter)),
      strength_(strength),
      vibrato_(std::max(1, vibrato)),
      randomness_(std::clamp(randomness, 0.f, 180.f)),
      fadeOut_(fadeOut) {
    duration = length;
    ease = Ease::Linear;
}

void ShakeTween::Begin() {
    origin_ = getter_();
    // Ten swings per second over 0.5 s make 5: four random ends and the final zero, with fades of
    // 1, 0.75, 0.5 and 0.25.
    const int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato_) * duration)));
    offsets_.clear();
    vec3 direction = Random::OnUnitSphere();
    for (int i = 0; i < swings - 1; ++i) {
        const float fade = fadeOut_ ? 1.f - static_cast<float>(i) / static_cast<float>(swings - 1) : 1.f;
        offsets_.push_back(direction * strength_ * fade);
        // Next swing: back the other way, turned by up to `randomness` degrees.
        const float turn = Random::Range(-randomness_, randomness_);
        const vec3 axis = SafeNormalize(glm::cross(direction, Random::OnUnitSphere()));
        direction = glm::length(axis) > 0.f ? AngleAxis(turn, axis) * -direction : -direction;
    }
    offsets_.push_back(vec3(0.f));
}

void ShakeTween::Apply(float progress) {
    const float scaled = std::clamp(progress, 0.f, 1.f) * static_cast<float>(offsets_.size());
    // With 5 ends, progress 0.5 gives 2.5: halfway from end 1 to end 2. Progress 1 would index
    // past the list, so it stays on the last end.
    const size_t index = std::min(offsets_.size() - 1, static_cast<size_t>(scaled));
    const vec3 from = index == 0 ? vec3(0.f) : offsets_[index - 1];
    const float local = EvaluateEase(Ease::InOutSine, scaled - static_cast<float>(index));
    setter_(origin_ + (from + (offsets_[index] - from) * local));
}

}  // namespace engine
