/*
 * Turns time into eased progress for the derived Apply. A free tween is driven by Advance with
 * frame deltas, a nested one by GotoNested with absolute positions; the nested flag makes Advance,
 * Complete and Kill do nothing. Both drivers call Start once before the first Render and check
 * dead_ after it, since OnStart may kill the tween. Rewind clears the playback state so that all
 * of this can run again.
 */
#include "engine/async/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// More cycles than this in one step are skipped without showing each cycle end.
constexpr int kMaxCyclesPerStep = 1000;
// Frame times summed in floats land a hair short of round durations (60 frames
// of 1/60 s make 0.99999994 s); a cycle this close to its end counts as ended.
constexpr float kEndTolerance = 1e-5f;
}  // namespace

TweenCore::~TweenCore() = default;

float TweenCore::Elapsed() const {
    return static_cast<float>(completedLoops_) * duration + cycleTime_;
}

float TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(std::max(1, loops));
}

void TweenCore::Start() {
    started_ = true;
    Begin();
    if (onStart) onStart();
}

// Outside Restart, odd cycles run backwards: 0.25 s into cycle 1 of a 1 s tween is eased as 0.75.
// Reversing before the ease makes the way back retrace the way out.
void TweenCore::Render(int cycle, float cycleTime) {
    const bool forward = loopType == LoopType::Restart || cycle % 2 == 0;
    const float local = duration > 0.f ? std::clamp(cycleTime / duration, 0.f, 1.f) : 1.f;
    Apply(EvaluateEase(ease, forward ? local : 1.f - local));
}

void TweenCore::Advance(float delta) {
    if (dead_ || paused_ || nested_) return;
    if (delayElapsed_ < delay) {
        delayElapsed_ += delta;
        if (delayElapsed_ < delay) return;
        // Time beyond the delay goes to the first cycle: with a delay of 0.5 s, 0.45 s waited and
        // a 0.1 s frame, 0.05 s is left to play.
        delta = delayElapsed_ - delay;
        delayElapsed_ = delay;
    }
    if (!started_) Start();
    if (dead_) return;  // OnStart killed it
    if (duration <= 0.f) return Finish();
    cycleTime_ += delta;
    if (cycleTime_ + kEndTolerance >= duration) AdvanceCycles();
    if (dead_) return;
    Render(completedLoops_, cycleTime_);
    if (onUpdate) onUpdate();
}

void TweenCore::AdvanceCycles() {
    const bool endless = loops < 0;
    // Index of the final cycle: 3 loops end in cycle 2, whose end calls Finish instead of starting
    // another.
    const int lastLoop = std::max(1, loops) - 1;
    int shown = 0;
    while (cycleTime_ + kEndTolerance >= duration) {
        if (!endless && completedLoops_ >= lastLoop) return Finish();
        if (++shown > kMaxCyclesPerStep) {
            const float skipped = std::floor(cycleTime_ / duration);
            const int room = endless ? static_cast<int>(skipped)
                                     : std::min(lastLoop - completedLoops_, static_cast<int>(skipped));
            completedLoops_ += room;
            cycleTime_ -= static_cast<float>(room) * duration;
            if (!endless && completedLoops_ >= lastLoop && cycleTime_ + kEndTolerance >= duration)
                return Finish();
            continue;
        }
        // Show the exact end of the cycle first, so nothing on the way is missed.
        Render(completedLoops_, duration);
        // A cycle accepted slightly short of its end would leave a tiny negative time, so the
        // remainder is held at zero.
        cycleTime_ = std::max(0.f, cycleTime_ - duration);
        ++completedLoops_;
        if (loopType == LoopType::Restart) OnRestartCycle();
    }
}

void TweenCore::Finish() {
    // Jumping to the last cycle gives Render the right direction: two back-and-forth loops end in
    // cycle 1, at the start value. An endless tween ends in its current cycle.
    if (loops > 0) completedLoops_ = loops - 1;
    cycleTime_ = duration;
    Render(completedLoops_, duration);
    // Marked dead before the callbacks, so a Kill or Complete called from one returns at once.
    dead_ = true;
    completed_ = true;
    if (onUpdate) onUpdate();
    if (onComplete) onComplete();
    OnEnded();
    if (onKill) onKill();
}

void TweenCore::Complete() {
    if (dead_ || nested_) return;
    // Completing during the delay must still run Begin, which prepares what Apply uses.
    if (!started_) Start();
    if (dead_) return;
    Finish();
}

void TweenCore::Kill(bool complete) {
    if (dead_ || nested_) return;
    if (complete) return Complete();
    dead_ = true;
    OnEnded();
    if (onKill) onKill();
}

// Ends the tween without raising OnKill, unlike Kill; the derived class still gets OnEnded.
void TweenCore::Drop() {
    dead_ = true;
    OnEnded();
}

void TweenCore::Rewind() {
    delayElapsed_ = 0.f;
    cycleTime_ = 0.f;
    completedLoops_ = 0;
    // Begin and OnStart run again on the next play, so a shake, for one, takes a new origin.
    started_ = false;
    paused_ = false;
    dead_ = false;
    completed_ = false;
    nestedEndReached_ = false;
    OnRewind();
}

void TweenCore::KillNested() {
    if (dead_) return;
    dead_ = true;
    OnEnded();
    if (onKill) onKill();
}

void TweenCore::GotoNested(float position) {
    if (dead_) return;
    if (!started_) Start();
    if (dead_) return;
    const float full = FullDuration();
    position = std::clamp(position, 0.f, full);
    int cycle = 0;
    float time = duration;
    if (duration > 0.f) {
        // With 3 loops of 2 s, position 5 is 1 s into cycle 2. Position 6 would give cycle 3, so
        // the cap keeps it at the end of cycle 2.
        cycle = std::min(static_cast<int>(position / duration), std::max(1, loops) - 1);
        time = position - static_cast<float>(cycle) * duration;
    }
    if (cycle != completedLoops_ && loopType == LoopType::Restart) OnRestartCycle();
    completedLoops_ = cycle;
    cycleTime_ = time;
    Render(cycle, time);
    if (onUpdate) onUpdate();
    const bool atEnd = position >= full;
    // OnComplete is raised on arrival at the end, not on each call that stays there; moving back
    // and reaching the end again raises it once more.
    if (atEnd && !nestedEndReached_ && onComplete) onComplete();
    nestedEndReached_ = atEnd;
}

}  // namespace engine
