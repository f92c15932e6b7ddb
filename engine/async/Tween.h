#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/TweenCore.h"
#include "engine/async/ValueTween.h"

namespace engine {

class Object;

// Handle to a tween: a value animated over time by the TweenRunner, after an
// optional delay, along an ease, for one or more loops, on the scaled, unscaled
// or fixed clock. Handles are cheap to copy; an empty handle ("no tween") does
// nothing. A tween with a target is dropped, callbacks and all, once the target
// is destroyed, so nothing it does can touch a dead object.
//
//   Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.f, 0.3f)
//       .SetEase(Ease::InQuad).SetTarget(image).OnComplete([this] { Shown(); });
class Tween {
  public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    explicit operator bool() const { return core_ != nullptr; }
    bool operator==(const Tween& other) const { return core_ == other.core_; }

    // Exists and has neither completed nor been killed.
    bool IsActive() const { return core_ && core_->IsAlive(); }
    bool IsPlaying() const { return core_ && core_->IsPlaying(); }
    bool IsComplete() const { return core_ && core_->IsComplete(); }
    float Duration() const { return core_ ? core_->duration : 0.f; }
    float Elapsed() const { return core_ ? core_->Elapsed() : 0.f; }
    int CompletedLoops() const { return core_ ? core_->CompletedLoops() : 0; }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` cycles (-1: forever), each restarting or going back and forth.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(UpdateMode mode);
    // Unscaled (real) time when true, the game's scaled time when false.
    Tween& SetUnscaled(bool unscaled);
    Tween& SetTarget(const Object& target);

    Tween& OnStart(Callback callback);
    Tween& OnUpdate(Callback callback);
    // Replaces the completion callback (there is one).
    Tween& OnComplete(Callback callback);
    Tween& OnKill(Callback callback);
    // The current completion callback, empty when none.
    Callback OnCompleteCallback() const;

    // Stops the tween where it is, raising OnKill; with `complete`, jumps to the
    // end first as Complete does.
    void Kill(bool complete = false);
    // Jumps to the end value at once and raises OnUpdate, OnComplete, OnKill.
    void Complete();
    void Pause();
    void Play();
    // Plays the tween again from its start, settings and callbacks kept, whether it is running,
    // complete or killed: an effect that repeats builds its tween once. A tween inside a sequence
    // plays again only with its sequence.
    void Restart();

    const std::shared_ptr<TweenCore>& Core() const { return core_; }

    // A tween of the value behind `getter`/`setter` to `end` in `duration` s.
    template <typename Getter, typename Setter>
    static Tween To(Getter getter, Setter setter, const std::decay_t<std::invoke_result_t<Getter&>>& end,
                    float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        return Start(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
    }
    // The same from `from`, which is written at once.
    template <typename Getter, typename Setter>
    static Tween FromTo(Getter getter, Setter setter, const std::decay_t<std::invoke_result_t<Getter&>>& from,
                        const std::decay_t<std::invoke_result_t<Getter&>>& end, float duration) {
        using T = std::decay_t<std::invoke_result_t<Getter&>>;
        auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
        core->SetStart(from);
        return Start(std::move(core));
    }
    // The game's time scale. Usually wanted on unscaled time: SetUnscaled(true).
    static Tween TimeScaleTo(float end, float duration);

    // Hands a new tween to the running TweenRunner.
    static Tween Start(std::shared_ptr<TweenCore> core);
    // Kills (or completes) every running tween whose target is `target`; returns
    // how many.
    static int KillAll(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);

  private:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
