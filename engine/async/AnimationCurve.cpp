/*
 * Evaluates keyframed curves and reads them from JSON. Evaluate finds the two keys around a time
 * and blends them with a cubic, which relies on the keys being sorted by time. Read checks that
 * order before storing anything, but code that fills `keys` directly has to keep it itself.
 */
#include "engine/async/AnimationCurve.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentReader.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return AnimationCurve({{timeStart, valueStart, 0.f, 0.f}, {timeEnd, valueEnd, 0.f, 0.f}});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    const float span = timeEnd - timeStart;
    // From (0, 1) to (2, 5) the slope is 2. Equal times get 0 instead of a division by zero.
    const float slope = span != 0.f ? (valueEnd - valueStart) / span : 0.f;
    return AnimationCurve({{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave a time between the first and last key, so the key found has one
    // before it.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const CurveKey& key) { return t < key.time; });
    const CurveKey& b = *after;
    const CurveKey& a = *(after - 1);
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite basis; tangents are slopes per unit time, scaled to the segment.
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Halfway, the weights are 0.5, 0.125, 0.5 and -0.125, so flat tangents give the mean of both
    // values.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

// `out` is assigned only at the end, so an early return leaves it as it was. Unknown fields are
// reported without stopping the read.
void FieldCodec<AnimationCurve>::Read(AnimationCurve& out, const nlohmann::json& v, ContentReader& r) {
    if (!v.is_object()) return r.Error("expected a curve {\"keys\": [...]}, got " + ContentReader::KindOf(v));
    for (const auto& [key, value] : v.items()) {
        if (key != "keys") {
            ContentReader::Scope scope(r, key);
            r.Error("unknown field '" + key + "' of curve");
        }
    }
    if (!v.contains("keys")) return r.Error("a curve needs \"keys\"");
    ContentReader::Scope scope(r, "keys");
    std::vector<CurveKey> keys;
    FieldCodec<std::vector<CurveKey>>::Read(keys, v["keys"], r);
    for (size_t i = 1; i < keys.size(); ++i) {
        // Equal times are rejected too, so every segment read from content has a positive span.
        if (keys[i].time > keys[i - 1].time) continue;
        ContentReader::Scope at(r, i);
        return r.Error("key times must increase: key " + std::to_string(i) + " at time " +
                       std::to_string(keys[i].time) + " follows a key at time " +
                       std::to_string(keys[i - 1].time));
    }
    out.keys = std::move(keys);
}

}  // namespace engine
