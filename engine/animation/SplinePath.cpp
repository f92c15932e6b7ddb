/*
 * Turns control points into a curve that can be read by distance travelled. Build samples the
 * curve into a table of parameter and running local length; the evaluators find a percent in it
 * through ParameterAt, compute the point with CurveAt and carry it to world space. Project runs
 * the opposite way, from a world point to a percent. The table is mutable state filled on first
 * use by const methods, so SetPoints must clear built_, and ParameterAt and PercentAt may be
 * called only after Build has left samples in it.
 */
#include "engine/animation/SplinePath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Arc-length table resolution: samples per segment between two control points.
constexpr int kSamplesPerSegment = 24;

// Steps of the search that refines a nearest point between two table samples.
constexpr int kRefineSteps = 24;

// The square root of the distance, so points 4 units apart get an interval of 2. The floor keeps
// Mix from dividing by zero.
float Knot(const vec3& a, const vec3& b) {
    // Centripetal parametrisation; coincident points still get a usable interval.
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

// Gives `a` at `ta` and `b` at `tb`. Outside that range it extrapolates, which CatmullRom needs
// for a1 and a3.
vec3 Mix(const vec3& a, const vec3& b, float ta, float tb, float t) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

// Barry and Goldman's pyramid for one centripetal Catmull-Rom segment p1..p2.
vec3 CatmullRom(const vec3& p0, const vec3& p1, const vec3& p2, const vec3& p3, float u) {
    const float t0 = 0.f;
    const float t1 = t0 + Knot(p0, p1);
    const float t2 = t1 + Knot(p1, p2);
    const float t3 = t2 + Knot(p2, p3);
    // Maps `u` from 0...1 onto the middle interval, so 0 lands on p1 and 1 on p2, and neighbouring
    // segments meet.
    const float t = t1 + (t2 - t1) * u;
    const vec3 a1 = Mix(p0, p1, t0, t1, t);
    const vec3 a2 = Mix(p1, p2, t1, t2, t);
    const vec3 a3 = Mix(p2, p3, t2, t3, t);
    const vec3 b1 = Mix(a1, a2, t0, t2, t);
    const vec3 b2 = Mix(a2, a3, t1, t3, t);
    return Mix(b1, b2, t1, t2, t);
}

// Returns the nearest point as a fraction of a..b: for a = (0, 0, 0), b = (4, 0, 0) and p = (1, 3,
// 0) it is 4 / 16 = 0.25. A segment without length gives 0.
float ClosestOnSegment(const vec3& a, const vec3& b, const vec3& p) {
    const vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    return len2 > 0.f ? std::clamp(glm::dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
}

float Distance2(const vec3& a, const vec3& b) {
    const vec3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

SplinePath::SplinePath() = default;
SplinePath::~SplinePath() = default;

void SplinePath::SetPoints(std::vector<vec3> points) {
    points_ = std::move(points);
    built_ = false;
}

// Only warns. The evaluators still answer for a short path, with the lone point or the local
// origin as the position.
void SplinePath::Start() {
    if (points_.size() >= 2) return;
    Log::Warning("SplinePath", "'" + gameObject().Name() + "' has " + std::to_string(points_.size()) +
                                   " point(s); a path needs at least two");
}

// Needs at least two points. With the first two at x = 0 and x = 3, index -1 gives x = -3.
vec3 SplinePath::ControlPoint(int index) const {
    const int n = PointCount();
    // Beyond the ends the curve continues straight, so it starts and ends along
    // the line to its neighbour.
    if (index < 0) return points_[0] * 2.f - points_[1];
    if (index >= n) return points_[n - 1] * 2.f - points_[n - 2];
    return points_[index];
}

vec3 SplinePath::CurveAt(float u) const {
    const int segments = PointCount() - 1;
    // The clamp keeps the end of the curve in the last segment: with four points, u = 3 becomes
    // segment 2 with fraction 1.
    const int segment = std::clamp(static_cast<int>(std::floor(u)), 0, segments - 1);
    const float fraction = std::clamp(u - static_cast<float>(segment), 0.f, 1.f);
    return CatmullRom(ControlPoint(segment - 1), ControlPoint(segment), ControlPoint(segment + 1),
                      ControlPoint(segment + 2), fraction);
}

void SplinePath::Build() const {
    if (built_) return;
    // Set before the point check, so a path that is too short keeps an empty table until SetPoints
    // is called.
    built_ = true;
    samples_.clear();
    // Makes the next Length at a non-zero scale sum the new samples.
    lengthScale_ = vec3(0.f);
    if (PointCount() < 2) return;
    const int segments = PointCount() - 1;
    const int count = segments * kSamplesPerSegment;
    samples_.reserve(count + 1);
    float distance = 0.f;
    for (int i = 0; i <= count; ++i) {
        // Dividing the index, rather than adding up a step, puts every 24th sample exactly on a
        // control point.
        const float u = static_cast<float>(i) / kSamplesPerSegment;
        const vec3 point = CurveAt(u);
        if (!samples_.empty()) distance += glm::length(point - samples_.back().point);
        samples_.push_back({u, distance, point});
    }
}

float SplinePath::Length() const {
    Build();
    if (samples_.size() < 2) return 0.f;
    const vec3 scale = transform().LossyScale();
    if (scale == lengthScale_) return worldLength_;
    lengthScale_ = scale;
    worldLength_ = 0.f;
    for (size_t i = 1; i < samples_.size(); ++i) {
        // Scales each piece by itself, since a non-uniform scale stretches pieces by their
        // direction and the local total can't simply be multiplied.
        worldLength_ += glm::length((samples_[i].point - samples_[i - 1].point) * scale);
    }
    return worldLength_;
}

float SplinePath::ParameterAt(float percent) const {
    const float total = samples_.back().distance;
    const float target = std::clamp(percent, 0.f, 1.f) * total;
    // Finds the first sample at or past the target, then interpolates from the one before: a
    // target of 3 between distances 2 and 4 lies halfway between their parameters.
    const auto after = std::lower_bound(samples_.begin(), samples_.end(), target,
                                        [](const Sample& s, float d) { return s.distance < d; });
    if (after == samples_.begin()) return 0.f;
    if (after == samples_.end()) return samples_.back().u;
    const Sample& a = *(after - 1);
    const Sample& b = *after;
    const float span = b.distance - a.distance;
    return a.u + (b.u - a.u) * (span > 0.f ? (target - a.distance) / span : 0.f);
}

// The inverse of ParameterAt, with the same linear blend between samples. A path whose points all
// coincide has no length and gives 0.
float SplinePath::PercentAt(size_t sample, float fraction) const {
    const float total = samples_.back().distance;
    if (total <= 0.f) return 0.f;
    const float a = samples_[sample].distance;
    const float b = samples_[std::min(sample + 1, samples_.size() - 1)].distance;
    return std::clamp((a + (b - a) * fraction) / total, 0.f, 1.f);
}

vec3 SplinePath::EvaluateLocalPosition(float percent) const {
    Build();
    if (points_.empty()) return vec3(0.f);
    if (samples_.empty()) return points_.front();
    // Only the parameter is interpolated, so the result lies on the curve and not on a chord
    // between samples.
    return CurveAt(ParameterAt(percent));
}

vec3 SplinePath::EvaluatePosition(float percent) const {
    return transform().TransformPoint(EvaluateLocalPosition(percent));
}

vec3 SplinePath::EvaluateTangent(float percent) const {
    Build();
    if (samples_.empty()) return transform().Forward();
    const float u = ParameterAt(percent);
    const float end = samples_.back().u;
    constexpr float h = 1e-3f;
    // A difference across both sides of `u`; at the ends one side is clamped away and the other
    // still gives a direction.
    const vec3 local = CurveAt(std::min(u + h, end)) - CurveAt(std::max(u - h, 0.f));
    return SafeNormalize(transform().TransformVector(local));
}

quat SplinePath::EvaluateOrientation(float percent) const {
    return LookRotation(EvaluateTangent(percent), transform().Up());
}

float SplinePath::Project(const vec3& worldPoint) const {
    Build();
    if (samples_.size() < 2) return 0.f;
    const vec3 local = transform().InverseTransformPoint(worldPoint);
    size_t best = 0;
    float bestFraction = 0.f;
    float bestDistance = INFINITY;
    for (size_t i = 0; i + 1 < samples_.size(); ++i) {
        const float f = ClosestOnSegment(samples_[i].point, samples_[i + 1].point, local);
        const float d = Distance2(glm::mix(samples_[i].point, samples_[i + 1].point, f), local);
        // On a tie the earlier piece stays, so the lower percent wins.
        if (d >= bestDistance) continue;
        bestDistance = d;
        best = i;
        bestFraction = f;
    }
    // The table is a polyline; search the true curve around its nearest piece.
    float lo = samples_[best].u;
    float hi = samples_[best + 1].u;
    // Each step drops a third of the range, leaving about 0.00006 of it after 24. This expects the
    // distance to have a single minimum within the piece.
    for (int step = 0; step < kRefineSteps; ++step) {
        const float a = lo + (hi - lo) / 3.f;
        const float b = hi - (hi - lo) / 3.f;
        if (Distance2(CurveAt(a), local) < Distance2(CurveAt(b), local)) {
            hi = b;
        } else {
            lo = a;
        }
    }
    const float u = (lo + hi) * 0.5f;
    const float span = samples_[best + 1].u - samples_[best].u;
    bestFraction = span > 0.f ? (u - samples_[best].u) / span : bestFraction;
    return PercentAt(best, bestFraction);
}

}  // namespace engine
