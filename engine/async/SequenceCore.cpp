/*
 * Plays a list of timed tweens and callbacks as one tween. Building calls go through CanAdd and
 * keep length_, lastStart_ and duration in step; they are refused once the sequence has started.
 * During play, Apply turns progress into a time on the timeline and Show brings each item to it,
 * using the previous time to tell which callbacks were crossed. The restart, rewind and end hooks
 * carry those changes to the nested tweens.
 */
#include "engine/async/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

SequenceCore::SequenceCore() {
    ease = Ease::Linear;
}

bool SequenceCore::CanAdd(const char* what) const {
    if (!IsStarted() && IsAlive()) return true;
    Log::Error("Sequence", std::string("cannot add ") + what + ": the sequence has already begun");
    return false;
}

bool SequenceCore::Place(float at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanAdd("a tween")) return false;
    if (!tween) {
        Log::Error("Sequence", "cannot add an empty tween");
        return false;
    }
    if (tween.get() == this || tween->IsNested() || tween->IsStarted() || !tween->IsAlive()) {
        Log::Error("Sequence", "cannot add a tween that is already running, finished or in a sequence");
        return false;
    }
    // Has to happen before FullDuration is read below, because an endless tween would give the
    // timeline no finite length.
    if (tween->loops < 0) {
        Log::Warning("Sequence", "an endless tween in a sequence plays one loop");
        tween->loops = 1;
    }
    tween->MarkNested();
    items_.push_back({at, tween, nullptr});
    lastStart_ = at;
    // With length_ at 2, a tween placed at 1.5 with delay 0.5 and full duration 1 extends it to 3;
    // one ending sooner leaves it at 2.
    length_ = std::max(length_, at + tween->delay + tween->FullDuration());
    duration = length_;
    return true;
}

bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    return Place(length_, tween);
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    return Place(lastStart_, tween);
}

bool SequenceCore::Insert(float at, const std::shared_ptr<TweenCore>& tween) {
    return Place(std::max(0.f, at), tween);
}

bool SequenceCore::AppendInterval(float interval) {
    if (!CanAdd("an interval")) return false;
    // The interval counts as the item added last: after a 0.5 interval at length 2, Join places at
    // 2 and Append at 2.5.
    lastStart_ = length_;
    length_ += std::max(0.f, interval);
    duration = length_;
    return true;
}

bool SequenceCore::PrependInterval(float interval) {
    if (!CanAdd("an interval")) return false;
    const float shift = std::max(0.f, interval);
    for (auto& item : items_) item.start += shift;
    lastStart_ += shift;
    length_ += shift;
    duration = length_;
    return true;
}

bool SequenceCore::AppendCallback(std::function<void()> callback) {
    return InsertCallback(length_, std::move(callback));
}

bool SequenceCore::InsertCallback(float at, std::function<void()> callback) {
    if (!CanAdd("a callback")) return false;
    at = std::max(0.f, at);
    items_.push_back({at, nullptr, std::move(callback)});
    lastStart_ = at;
    length_ = std::max(length_, at);
    duration = length_;
    return true;
}

void SequenceCore::Show(Item& item, float time, float previous) {
    if (item.callback) {
        // The time just left is excluded and the time reached is included, so moving from 0.4 to
        // 0.5 fires a callback at 0.5 and moving on to 0.6 does not repeat it.
        const bool forward = previous < item.start && item.start <= time;
        const bool backward = time <= item.start && item.start < previous;
        if (forward || backward) item.callback();
        return;
    }
    TweenCore& tween = *item.tween;
    if (!tween.IsAlive()) return;
    if (tween.TargetGone()) return tween.Drop();
    const float local = time - item.start - tween.delay;
    if (local < 0.f && !tween.IsStarted()) return;
    tween.GotoNested(local);
}

void SequenceCore::Apply(float progress) {
    const float time = std::clamp(progress, 0.f, 1.f) * length_;
    const float previous = previous_;
    previous_ = time;
    // Later items win where they overlap going forward, earlier ones going back.
    if (time >= previous) {
        // A callback may end the sequence, so IsAlive is checked before each item.
        for (size_t i = 0; i < items_.size() && IsAlive(); ++i) Show(items_[i], time, previous);
    } else {
        for (size_t i = items_.size(); i-- > 0 && IsAlive();) Show(items_[i], time, previous);
    }
}

void SequenceCore::OnRestartCycle() {
    // Back to the start for the next cycle, undoing later items first.
    for (size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (item.tween && item.tween->IsAlive() && item.tween->IsStarted() && !item.tween->TargetGone()) {
            item.tween->GotoNested(0.f);
        }
    }
    // Starts are never negative, so -1 lets a callback at 0 fire again in the next cycle.
    previous_ = -1.f;
}

void SequenceCore::OnRewind() {
    for (auto& item : items_) {
        if (item.tween) item.tween->Rewind();
    }
    previous_ = -1.f;
}

void SequenceCore::OnEnded() {
    for (auto& item : items_) {
        if (item.tween) item.tween->KillNested();
    }
}

}  // namespace engine
