#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace engine {

class Object;
class Runtime;
class TweenCore;

// The engine service that plays tweens: scaled and unscaled ones after the
// frame's updates and tasks (AfterUpdate), fixed ones in every physics step,
// ahead of a physics system of a higher order so that a body moved by a tween
// moves in that step. One runs beside the Runtime; Tween::To and friends reach
// it through Current(). Tweens whose target was destroyed are dropped.
class TweenRunner : public FrameSystem {
  public:
    static constexpr int kFrameOrder = -100;

    explicit TweenRunner(Runtime& runtime);
    ~TweenRunner() override;
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    static TweenRunner* Current();

    void Add(std::shared_ptr<TweenCore> tween);
    int KillAll(const Object& target, bool complete);
    // Every tween; returns how many were running.
    int KillAll(bool complete = false);
    bool IsTweening(const Object& target) const;
    // Running tweens that are not part of a sequence.
    size_t Count() const;

    void AfterUpdate() override;
    void FixedStep() override;

  private:
    void Run(bool fixedStep, float scaledDelta, float unscaledDelta);
    // Drops finished tweens from the list, unless a pass over it is under way.
    void Compact();

    Runtime& runtime_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    // Passes over the list under way (a kill's callbacks may kill again); it is compacted after.
    int passes_ = 0;
};

}  // namespace engine
