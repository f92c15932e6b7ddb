/*
 * Forwards each handle call to the shared core, doing nothing on an empty handle, and connects
 * cores to the current TweenRunner. Setters return the handle so calls can be chained. Without a
 * runner, new and restarted tweens are logged as errors and stay unplayed.
 */
#include "engine/async/Tween.h"

#include <algorithm>

#include "engine/async/TweenRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!core_) return *this;
    // Any negative count is stored as -1, meaning endless, and 0 becomes 1, so a tween plays at
    // least one cycle.
    core_->loops = loops < 0 ? -1 : std::max(1, loops);
    core_->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(UpdateMode mode) {
    if (core_) core_->update = mode;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    return SetUpdate(unscaled ? UpdateMode::Unscaled : UpdateMode::Scaled);
}

Tween& Tween::SetTarget(const Object& target) {
    if (core_) core_->target = Ref<Object>(const_cast<Object*>(&target));
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    if (core_) core_->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}

// Returns a copy, so a caller can wrap it in a new callback and pass that to OnComplete without
// losing the old one.
Tween::Callback Tween::OnCompleteCallback() const {
    return core_ ? core_->onComplete : Callback{};
}

void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

void Tween::Complete() {
    if (core_) core_->Complete();
}

void Tween::Pause() {
    if (core_) core_->Pause();
}

void Tween::Play() {
    if (core_) core_->Play();
}

void Tween::Restart() {
    // A nested tween gets its time from its sequence, so it must not be handed to the runner as
    // well.
    if (!core_ || core_->IsNested()) return;
    // Rewinding first clears the dead flag, without which Advance would ignore a finished or
    // killed tween.
    core_->Rewind();
    TweenRunner* runner = TweenRunner::Current();
    if (!runner) {
        Log::Error("Tween", "no TweenRunner is running: the restarted tween will never play");
        return;
    }
    runner->Add(core_);
}

Tween Tween::TimeScaleTo(float end, float duration) {
    return To([] { return Time::TimeScale(); }, [](float scale) { Time::SetTimeScale(scale); }, end,
              duration);
}

Tween Tween::Start(std::shared_ptr<TweenCore> core) {
    TweenRunner* runner = TweenRunner::Current();
    if (!runner) {
        Log::Error("Tween", "no TweenRunner is running: the tween will never play");
        // The handle still owns the tween, so a later Restart can hand it over once a runner
        // exists.
        return Tween(std::move(core));
    }
    // The runner gets the core before the move below empties the local pointer.
    runner->Add(core);
    return Tween(std::move(core));
}

int Tween::KillAll(const Object& target, bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->KillAll(target, complete) : 0;
}

bool Tween::IsTweening(const Object& target) {
    TweenRunner* runner = TweenRunner::Current();
    return runner && runner->IsTweening(target);
}

}  // namespace engine
