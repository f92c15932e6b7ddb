#pragma once

#include <functional>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "engine/async/TweenCore.h"
#include "engine/core/Math.h"

namespace engine {

// Values a tween can move: numbers and vectors along a straight line,
// rotations along the shorter arc.
template <typename T>
T TweenInterpolate(const T& from, const T& to, float progress) {
    return from + (to - from) * progress;
}

template <>
inline quat TweenInterpolate(const quat& from, const quat& to, float progress) {
    const quat end = glm::dot(from, to) < 0.f ? -to : to;
    return glm::normalize(glm::slerp(from, end, progress));
}

// A tween of one value read and written through a getter/setter pair. The start
// is read when the tween begins (after its delay) unless it was given up front.
template <typename T>
class ValueTween : public TweenCore {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end, float length)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {
        duration = length;
    }

    // Starts from `from`, written at once rather than when the tween begins.
    void SetStart(const T& from) {
        start_ = from;
        hasStart_ = true;
        setter_(from);
    }
    const T& End() const { return end_; }

  protected:
    void Begin() override {
        if (!hasStart_) start_ = getter_();
    }
    void Apply(float progress) override { setter_(TweenInterpolate(start_, end_, progress)); }

  private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    bool hasStart_ = false;
};

}  // namespace engine
