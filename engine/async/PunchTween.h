#pragma once

#include <functional>

#include "engine/async/TweenCore.h"
#include "engine/core/Math.h"

namespace engine {

// Punches a vector value: it springs out by `punch` from where it was, swings
// back and forth `vibrato` times with shrinking swings and settles where it
// began. Elasticity 1 swings back past the start as far as the spring goes;
// 0 never goes behind the start.
class PunchTween : public TweenCore {
  public:
    using Getter = std::function<vec3()>;
    using Setter = std::function<void(const vec3&)>;

    PunchTween(Getter getter, Setter setter, const vec3& punch, float length, int vibrato, float elasticity);

  protected:
    void Begin() override { origin_ = getter_(); }
    void Apply(float progress) override;

  private:
    Getter getter_;
    Setter setter_;
    vec3 punch_;
    int vibrato_;
    float elasticity_;
    vec3 origin_{0.f};
};

}  // namespace engine
