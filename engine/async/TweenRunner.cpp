#include "engine/async/TweenRunner.h"

#include <algorithm>
#include <iterator>

#include "engine/async/TweenCore.h"
#include "engine/core/Time.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {
TweenRunner* current = nullptr;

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
    if (current == this) current = nullptr;
}

TweenRunner* TweenRunner::Current() {
    return current;
}

void TweenRunner::Add(std::shared_ptr<TweenCore> tween) {
    if (tween) tweens_.push_back(std::move(tween));
}

void TweenRunner::AfterUpdate() {
    Run(false, Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenRunner::FixedStep() {
    Run(true, Time::FixedDeltaTime(), Time::FixedDeltaTime());
}

void TweenRunner::Run(bool fixedStep, float scaledDelta, float unscaledDelta) {
    running_ = true;
    // Tweens started by callbacks during this pass join on the next one.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* tween = tweens_[i].get();
        if (!tween->IsAlive() || tween->IsNested()) continue;
        if ((tween->update == UpdateMode::Fixed) != fixedStep) continue;
        if (tween->TargetGone()) {
            tween->Drop();
            continue;
        }
        tween->Advance(tween->update == UpdateMode::Unscaled ? unscaledDelta : scaledDelta);
    }
    running_ = false;
    Compact();
}

void TweenRunner::Compact() {
    std::erase_if(tweens_, Finished);
}

int TweenRunner::KillAll(const Object& target, bool complete) {
    // A snapshot of the target's tweens (completion callbacks may start or kill tweens), taken
    // only when it has some: effects clear their target before every new tween, mostly in vain.
    const auto targets = [&target](const std::shared_ptr<TweenCore>& tween) {
        return !Finished(tween) && tween->target.Get() == &target;
    };
    if (std::none_of(tweens_.begin(), tweens_.end(), targets)) return 0;
    std::vector<std::shared_ptr<TweenCore>> snapshot;
    std::copy_if(tweens_.begin(), tweens_.end(), std::back_inserter(snapshot), targets);
    int killed = 0;
    for (const auto& tween : snapshot) {
        if (Finished(tween)) continue;
        tween->Kill(complete);
        ++killed;
    }
    if (!running_) Compact();
    return killed;
}

int TweenRunner::KillAll(bool complete) {
    const auto snapshot = tweens_;
    int killed = 0;
    for (const auto& tween : snapshot) {
        if (Finished(tween)) continue;
        tween->Kill(complete);
        ++killed;
    }
    if (!running_) Compact();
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
