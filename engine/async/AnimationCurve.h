#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/FieldCodecFwd.h"

namespace engine {

// One key of a keyframed curve: a value at a time, with the slopes the curve
// leaves the key with (outTangent) and arrives at it with (inTangent).
struct CurveKey {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;
};

// A keyframed float curve: cubic Hermite segments between keys sorted by time,
// held at the first value before the first key and at the last value after the
// last key. Authored as {"keys": [{"time": 0, "value": 0, "inTangent": 0,
// "outTangent": 0}, ...]}; tuning curves of the settings records use it.
class AnimationCurve {
  public:
    std::vector<CurveKey> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys) : keys(std::move(keys)) {}

    // From (0, 0) to (1, 1) with flat tangents: an S-shaped ease.
    static AnimationCurve EaseInOut(float timeStart = 0.f, float valueStart = 0.f, float timeEnd = 1.f,
                                    float valueEnd = 1.f);
    // A straight line through the two points, tangents set to its slope.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
};

template <>
struct HasOwnCodec<AnimationCurve> : std::true_type {};

// Authored curves: {"keys": [...]} with keys in increasing time order; keys out
// of order are a content error rather than a curve that silently misbehaves.
template <>
struct FieldCodec<AnimationCurve> {
    static std::string Name() { return "curve"; }
    static void Read(AnimationCurve& out, const nlohmann::json& v, ContentReader& r);
    static void Copy(AnimationCurve& dst, const AnimationCurve& src, const CloneMap&) { dst = src; }
};

}  // namespace engine
