#pragma once

#include <functional>
#include <vector>

#include "engine/async/TweenCore.h"
#include "engine/core/Math.h"

namespace engine {

// Shakes a position around where it was when the shake began: `vibrato`
// swings per second, each at most `strength` away on each axis, each turning at
// most `randomness` degrees away from straight back against the previous swing;
// with fade-out the swings shrink to nothing. It ends where it began.
class ShakeTween : public TweenCore {
  public:
    using Getter = std::function<vec3()>;
    using Setter = std::function<void(const vec3&)>;

    ShakeTween(Getter getter, Setter setter, float length, const vec3& strength, int vibrato,
               float randomness, bool fadeOut);

  protected:
    void Begin() override;
    void Apply(float progress) override;

  private:
    Getter getter_;
    Setter setter_;
    vec3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    vec3 origin_{0.f};
    std::vector<vec3> offsets_;  // swing ends, the last one zero
};

}  // namespace engine
