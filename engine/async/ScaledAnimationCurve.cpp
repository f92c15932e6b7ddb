/*
 * Samples a curve over a scaled input span and output height, and creates, copies and registers
 * such curves.
 */
#include "engine/async/ScaledAnimationCurve.h"

#include <algorithm>

#include "engine/scene/TypeRegistry.h"

namespace engine {

float ScaledAnimationCurve::Evaluate(float t) const {
    // With x = 4 and y = 10, t = 1 samples the curve at 0.25 and multiplies the result by 10,
    // while t = 6 samples it at 1.
    const float u = std::clamp(t / x, 0.f, 1.f);
    return animationCurve.Evaluate(u) * y;
}

ScaledAnimationCurve ScaledAnimationCurve::Spanning(float x, float y) {
    ScaledAnimationCurve curve;
    curve.x = x;
    curve.y = y;
    return curve;
}

ScaledAnimationCurve ScaledAnimationCurve::Clone() const {
    ScaledAnimationCurve clone;
    clone.animationCurve = engine::AnimationCurve(animationCurve.keys);
    // labelX and labelY keep their defaults in the clone.
    clone.x = x;
    clone.y = y;
    return clone;
}

void ScaledAnimationCurve::Register(TypeRegistry& types) {
    types.Record<ScaledAnimationCurve>("ScaledAnimationCurve")
        .Field("animationCurve", &ScaledAnimationCurve::animationCurve)
        .Field("x", &ScaledAnimationCurve::x)
        .Field("y", &ScaledAnimationCurve::y)
        .Field("labelX", &ScaledAnimationCurve::labelX)
        .Field("labelY", &ScaledAnimationCurve::labelY);
}

}  // namespace engine
