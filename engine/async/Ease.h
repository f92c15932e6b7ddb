#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// The standard easing curves. Each maps progress 0..1 to an eased 0..1 (Back and
// Elastic overshoot on the way).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses when nobody picks an ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of `t` (clamped to 0..1 first); exactly 0 at 0 and 1 at 1.
float EvaluateEase(Ease ease, float t);

// Every ease with its authored name ("OutQuad"), in declaration order.
const std::vector<std::pair<std::string, Ease>>& EaseNames();

}  // namespace engine
