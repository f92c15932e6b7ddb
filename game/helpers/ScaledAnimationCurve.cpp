/*
 * Stretches a curve read over 0..1 to a width of x and a height of y: with x = 2 and y = 10, t = 1
 * reads the curve at 0.5 and multiplies the result by 10.
 */
#include "game/helpers/ScaledAnimationCurve.h"

#include <algorithm>

namespace game {

float ScaledAnimationCurve::Evaluate(float t) const {
    const float u = std::clamp(t / x, 0.f, 1.f);
    return animationCurve.Evaluate(u) * y;
}

ScaledAnimationCurve ScaledAnimationCurve::Clone() const {
    ScaledAnimationCurve clone;
    clone.animationCurve = engine::AnimationCurve(animationCurve.keys);
    clone.x = x;
    clone.y = y;
    return clone;
}

}  // namespace game
