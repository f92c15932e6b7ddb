/*
 * Steps tweens from the frame loop and lets go of them once they end. Add puts a tween on one
 * list; AfterUpdate and FixedStep walk it through Run, each taking the tweens of its own clocks,
 * and Compact removes those that ended or joined a sequence. Callbacks can add or kill tweens in
 * the middle of a walk, so passes_ counts the walks under way and nothing is erased before the
 * outermost is over.
 */
#include "engine/async/TweenRunner.h"

#include <algorithm>
#include <iterator>

#include "engine/async/TweenCore.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {
TweenRunner* current = nullptr;

// A nested tween counts as finished although it may be alive: its sequence moves it, so the runner
// lets go of it.
bool Finished(const std::shared_ptr<TweenCore>& tween) {
    return !tween->IsAlive() || tween->IsNested();
}
}  // namespace

TweenRunner::TweenRunner(Runtime& runtime) : runtime_(runtime) {
    runtime_.Loop().AddSystem(*this, kFrameOrder);
    current = this;
}

TweenRunner::~TweenRunner() {
    runtime_.Loop().RemoveSystem(*this);
    // A newer runner may have taken over the pointer, and then it stays.
    if (current == this) current = nullptr;
}

TweenRunner* TweenRunner::Current() {
    return current;
}

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    // Only Compact clears the flag, so a tween that ended and was rewound during a pass keeps its
    // old place.
    if (!tween || tween->inRunner_) return;
    tween->inRunner_ = true;
    tweens_.push_back(std::move(tween));
}

void TweenRunner::AfterUpdate() {
    Run(false, Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenRunner::FixedStep() {
    Run(true, Time::FixedDeltaTime(), Time::FixedDeltaTime());
}

void TweenRunner::Run(bool fixedStep, float scaledDelta, float unscaledDelta) {
    ++passes_;
    // Tweens started by callbacks during this pass join on the next one.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A raw pointer is enough: nothing is erased during the pass, and a list that grows moves
        // the shared pointers, not the tweens.
        TweenCore* tween = tweens_[i].get();
        if (!tween->IsAlive() || tween->IsNested()) continue;
        if ((tween->update == UpdateMode::Fixed) != fixedStep) continue;
        if (tween->TargetGone()) {
            tween->Drop();
            continue;
        }
        tween->Advance(tween->update == UpdateMode::Unscaled ? unscaledDelta : scaledDelta);
    }
    --passes_;
    Compact();
}

void TweenRunner::Compact() {
    if (passes_ > 0) return;
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& tween) {
        if (!Finished(tween)) return false;
        tween->inRunner_ = false;
        return true;
    });
}

int TweenRunner::KillAll(const Object& target, bool complete) {
    // The tweens on the list when the call began (completion callbacks may start or kill tweens):
    // the list keeps its order and its place while the pass lasts, so nothing is copied.
    ++passes_;
    const size_t count = tweens_.size();
    int killed = 0;
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenCore> tween = tweens_[i];
        if (Finished(tween) || tween->target.Get() != &target) continue;
        tween->Kill(complete);
        ++killed;
    }
    --passes_;
    if (killed > 0) Compact();
    return killed;
}

int TweenRunner::KillAll(bool complete) {
    ++passes_;
    const size_t count = tweens_.size();
    int killed = 0;
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenCore> tween = tweens_[i];
        if (Finished(tween)) continue;
        tween->Kill(complete);
        ++killed;
    }
    --passes_;
    Compact();
    return killed;
}

bool TweenRunner::IsTweening(const Object& target) const {
    for (const auto& tween : tweens_) {
        if (!Finished(tween) && tween->target.Get() == &target) return true;
    }
    return false;
}

size_t TweenRunner::Count() const {
    size_t count = 0;
    for (const auto& tween : tweens_) count += !Finished(tween);
    return count;
}

}  // namespace engine
