#pragma once

#include <string>

#include "engine/async/AnimationCurve.h"

namespace engine {

class TypeRegistry;

// A keyframed curve scaled on both axes, as the tuning records author their
// curves: the input span `x` maps onto curve time 0..1 and the curve's value is
// multiplied by `y`. Evaluate(t) is curve(clamp(t / X, 0, 1)) * Y, so inputs
// past the span give the end value and negative ones the start value. X must
// not be zero. The curve type is spelled engine::AnimationCurve inside the class,
// where AnimationCurve names the accessor.
class ScaledAnimationCurve {
  public:
    static void Register(TypeRegistry& types);

    engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut();
    float x = 1.f;
    float y = 1.f;
    std::string labelX = "x";
    std::string labelY = "y";

    float X() const { return x; }
    void SetX(float value) { x = value; }
    float Y() const { return y; }
    void SetY(float value) { y = value; }
    // Axis captions, as an editor shows them: "x (x)", "y (y)".
    std::string LabelX() const { return labelX + " (x)"; }
    std::string LabelY() const { return labelY + " (y)"; }
    const engine::AnimationCurve& AnimationCurve() const { return animationCurve; }

    // The default ease-in-out curve spanning `x` and scaled to `y`.
    static ScaledAnimationCurve Spanning(float x, float y);

    float Evaluate(float t) const;
    // A copy of the keys and of X and Y; the captions are not copied.
    ScaledAnimationCurve Clone() const;
};

}  // namespace engine
