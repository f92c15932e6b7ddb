#pragma once

#include <functional>

#include "engine/async/Ease.h"
#include "engine/scene/Ref.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

// Which clock advances a tween: the game's scaled frame time, real (unscaled)
// frame time, or the fixed physics step.
enum class UpdateMode { Scaled, Unscaled, Fixed };

// One running animation of a value over time, as the TweenRunner sees it: its
// settings, its clock and its callbacks. Subclasses say what the animated
// value is (Begin captures where it starts, Apply writes it for an eased
// progress). Game code holds a Tween handle rather than this.
class TweenCore {
  public:
    virtual ~TweenCore();

    float duration = 0.f;
    float delay = 0.f;
    Ease ease = kDefaultEase;
    int loops = 1;  // cycles to play; -1 plays forever
    LoopType loopType = LoopType::Restart;
    UpdateMode update = UpdateMode::Scaled;
    Ref<Object> target;  // when set, the tween is dropped once its target is destroyed
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // Neither completed nor killed.
    bool IsAlive() const { return !dead_; }
    bool IsComplete() const { return completed_; }
    bool IsPlaying() const { return !dead_ && !paused_; }
    bool IsStarted() const { return started_; }
    bool IsNested() const { return nested_; }
    bool TargetGone() const { return target.WasSet() && !target; }
    int CompletedLoops() const { return completedLoops_; }
    // Seconds played since the delay ended, across loops.
    float Elapsed() const;
    // Length of all loops, the delay excluded (infinite for endless loops).
    float FullDuration() const;

    // The runner's step: `delta` seconds of this tween's clock.
    void Advance(float delta);
    // Jumps to the end (the end of the current cycle for endless loops), then
    // raises OnUpdate, OnComplete and OnKill.
    void Complete();
    // Stops where it is (raising OnKill), or completes first.
    void Kill(bool complete);
    // Ends without any callback: the target the callbacks belong to is gone.
    void Drop();
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    // Back to where it stood before its first step, settings and callbacks kept, to play again:
    // the start value is read again when it begins. A sequence rewinds its tweens with it.
    void Rewind();

    // A sequence owns this tween from now on and moves it with GotoNested.
    void MarkNested() { nested_ = true; }
    // Shows the state at `position` seconds into the tween's loops (clamped);
    // OnComplete is raised the first time the end is reached.
    void GotoNested(float position);
    // Kills a nested tween along with the sequence that owns it.
    void KillNested();

  protected:
    // Captures the start values; runs once, when the delay is over.
    virtual void Begin() {}
    // Writes the animated value for an eased progress (0 start, 1 end; eases
    // such as OutBack overshoot).
    virtual void Apply(float progress) = 0;
    // Before a new Restart cycle begins (sequences rewind their tweens).
    virtual void OnRestartCycle() {}
    // After the tween ended (sequences end their tweens too).
    virtual void OnEnded() {}
    // After Rewind (sequences rewind their tweens).
    virtual void OnRewind() {}

  private:
    friend class TweenRunner;

    void Start();
    void Render(int cycle, float cycleTime);
    void Finish();
    void AdvanceCycles();

    float delayElapsed_ = 0.f;
    float cycleTime_ = 0.f;
    int completedLoops_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool dead_ = false;
    bool completed_ = false;
    bool nested_ = false;
    bool nestedEndReached_ = false;
    bool inRunner_ = false;  // on the runner's list (a tween played again must not join it twice)
};

}  // namespace engine
