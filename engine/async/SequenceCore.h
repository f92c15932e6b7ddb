#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/TweenCore.h"

namespace engine {

// A timeline of tweens, intervals and callbacks played as one tween. Its own
// ease (Linear unless set) maps its time onto the timeline; every tween on it
// keeps its own ease, delay and loops.
class SequenceCore : public TweenCore {
  public:
    SequenceCore();

    // Each returns false (and changes nothing) when the item cannot be added:
    // the sequence already began, or the tween is empty, running or nested.
    bool Append(const std::shared_ptr<TweenCore>& tween);
    bool Join(const std::shared_ptr<TweenCore>& tween);
    bool Insert(float at, const std::shared_ptr<TweenCore>& tween);
    bool AppendInterval(float interval);
    bool PrependInterval(float interval);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(float at, std::function<void()> callback);

    // Length of the timeline.
    float Length() const { return length_; }

  protected:
    void Apply(float progress) override;
    void OnRestartCycle() override;
    void OnEnded() override;
    void OnRewind() override;

  private:
    struct Item {
        float start = 0.f;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    bool CanAdd(const char* what) const;
    bool Place(float at, const std::shared_ptr<TweenCore>& tween);
    void Show(Item& item, float time, float previous);

    std::vector<Item> items_;
    float length_ = 0.f;
    float lastStart_ = 0.f;
    float previous_ = -1.f;  // timeline time last shown; -1 before the first
};

}  // namespace engine
