/*
 * Maps progress to eased progress. EvaluateEase clamps its input and picks a formula; the helpers
 * mostly hold the in form of a family, from which the out form follows by mirroring, 1 - in(1 -
 * t), and the in-out form by InOut. EaseNames lists the same enumerators with their names, so a
 * new ease needs both a case and an entry there.
 */
#include "engine/async/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// With this value InBack dips to about -0.1 before it rises.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness, each shifted to its own centre and lifted so that they meet
// at 1: at t = 1 / 2.75 the first gives 1, and the second gives 0.25 + 0.75. The last one also
// ends at 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The formula only comes close at the start, about -0.0005 at 0, so the ends are returned
    // exactly.
    if (t <= 0.f || t >= 1.f) return t;
    constexpr float s = kElasticPeriod / 4.f;
    const float u = t - 1.f;
    return -std::pow(2.f, 10.f * u) * std::sin((u - s) * (2.f * kPi) / kElasticPeriod);
}

// The mirror of InElastic, written out. Its formula would give about 1.0005 at 1, hence the same
// early return.
float OutElastic(float t) {
    if (t <= 0.f || t >= 1.f) return t;
    constexpr float s = kElasticPeriod / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - s) * (2.f * kPi) / kElasticPeriod) + 1.f;
}

// Builds the in-out form of an ease from its in form.
template <typename In>
float InOut(float t, In in) {
    // Plays the ease at double speed and half height, then its mirror image. For a square, 0.25
    // gives 0.125 and 0.75 gives 0.875. The halves join at 0.5 only if `in` returns 1 at 1.
    return t < 0.5f ? in(t * 2.f) * 0.5f : 1.f - in((1.f - t) * 2.f) * 0.5f;
}

float Power(float t, int power) {
    float r = 1.f;
    for (int i = 0; i < power; ++i) r *= t;
    return r;
}

float InPower(float t, int power) {
    return Power(t, power);
}
float OutPower(float t, int power) {
    return 1.f - Power(1.f - t, power);
}
float InExpo(float t) {
    // The power is still about 0.001 at 0, so the start is returned exactly.
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
}
float InCirc(float t) {
    return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
}
// Negative while t is below s / (s + 1), about 0.63 for kBack, and 1 at t = 1 whatever `s` is.
float InBack(float t, float s) {
    return t * t * ((s + 1.f) * t - s);
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Progress that overruns, such as 1.2, gives the end value. The helpers count on this range.
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOut(t, [](float u) { return InPower(u, 2); });
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOut(t, [](float u) { return InPower(u, 3); });
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOut(t, [](float u) { return InPower(u, 4); });
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOut(t, [](float u) { return InPower(u, 5); });
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            // Without the early return the end would stop at about 0.999.
            return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return InOut(t, InExpo);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return std::sqrt(std::max(0.f, 1.f - (t - 1.f) * (t - 1.f)));
        case Ease::InOutCirc:
            return InOut(t, InCirc);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOut(t, InElastic);
        case Ease::InBack:
            return InBack(t, kBack);
        case Ease::OutBack:
            return 1.f - InBack(1.f - t, kBack);
        case Ease::InOutBack:
            return InOut(t, [](float u) { return InBack(u, kBackInOut); });
        case Ease::InBounce:
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // OutBounce is the base form of this family, so the in form InOut needs is mirrored
            // from it here.
            return InOut(t, [](float u) { return 1.f - OutBounce(1.f - u); });
    }
    // Reached only by a value that is no enumerator, which is treated as linear. Having no default
    // label lets compilers warn about a missing case.
    return t;
}

const std::vector<std::pair<std::string, Ease>>& EaseNames() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::pair<std::string, Ease>> names = {
        {"Linear", Ease::Linear},
        {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    };
    return names;
}

}  // namespace engine
