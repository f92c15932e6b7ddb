#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A smooth curve through control points given in the object's local space (a
// centripetal Catmull-Rom spline, which never loops or overshoots between close
// points). Positions along it are percents of its arc length: 0 is the first
// point, 1 the last, 0.5 half way along. Results are in world space unless said
// otherwise, so the path moves with its object.
class SplinePath : public Component {
  public:
    SplinePath();
    ~SplinePath() override;

    // Authored as "points": [[x, y, z], ...]; at least two make a path.
    std::vector<vec3> Points() const { return points_; }
    void SetPoints(std::vector<vec3> points);
    int PointCount() const { return static_cast<int>(points_.size()); }

    // Length in world units (the object's scale applies).
    float Length() const;
    vec3 EvaluatePosition(float percent) const;
    vec3 EvaluateLocalPosition(float percent) const;
    // Unit direction of travel (towards 1) at `percent`.
    vec3 EvaluateTangent(float percent) const;
    // Looking along the tangent, with the object's up kept as up.
    quat EvaluateOrientation(float percent) const;
    // The percent of the point of the path nearest to `worldPoint`, measured in
    // the path's local space.
    float Project(const vec3& worldPoint) const;

    void Start() override;

  private:
    struct Sample {
        float u;         // curve parameter: segment index plus the fraction into it
        float distance;  // local arc length from the first point
        vec3 point;
    };

    void Build() const;
    vec3 CurveAt(float u) const;
    vec3 ControlPoint(int index) const;
    float ParameterAt(float percent) const;
    float PercentAt(size_t sample, float fraction) const;

    std::vector<vec3> points_;
    mutable bool built_ = false;
    mutable std::vector<Sample> samples_;
    mutable vec3 lengthScale_{0.f};
    mutable float worldLength_ = 0.f;
};

}  // namespace engine
