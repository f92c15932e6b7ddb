/*
 * Turns timers, conditions and frame counts into promises. Duration runs on a sequence and needs
 * no host; the other waits run as tasks on the host component. Promise copies share one state, so
 * resolving the copy held by a callback or task completes the one returned to the caller.
 */
#include "game/helpers/PromiseTools.h"

#include "engine/async/Sequence.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace game {

engine::Promise<> PromiseTools::Duration(float duration, bool scaledTime) {
    engine::Promise<> promise;
    engine::Sequence::Create()
        .AppendInterval(duration)
        .SetUnscaled(!scaledTime)
        .OnComplete([promise]() mutable { promise.Resolve(); });
    return promise;
}

engine::Promise<> PromiseTools::WaitUntil(engine::Component& host, std::function<bool()> condition) {
    engine::Promise<> promise;
    // A condition that already holds resolves at once, without starting a task or waiting a frame.
    if (condition()) {
        promise.Resolve();
        return promise;
    }
    host.StartTask(WaitFor(promise, std::move(condition)));
    return promise;
}

// Both parameters are taken by value because the coroutine outlives the call that started it.
engine::Task PromiseTools::WaitFor(engine::Promise<> promise, std::function<bool()> condition) {
    co_await engine::WaitUntil{std::move(condition)};
    promise.Resolve();
}

engine::Promise<> PromiseTools::WaitFrame(engine::Component& host) {
    return WaitFrames(host, 1);
}

engine::Promise<> PromiseTools::WaitFrames(engine::Component& host, int frames) {
    engine::Promise<> promise;
    host.StartTask(WaitFrames(promise, frames));
    return promise;
}

engine::Task PromiseTools::WaitFrames(engine::Promise<> promise, int frames) {
    // A count of zero or less skips the loop, so the task resolves without waiting for a frame.
    for (int counter = 0; counter < frames; ++counter) co_await engine::NextFrame{};
    promise.Resolve();
}

engine::Promise<> PromiseTools::WaitFixedUpdate(engine::Component& host) {
    if (!engine::Time::InFixedTimeStep()) return WaitFrame(host);
    return engine::Promise<>::Resolved();
}

}  // namespace game
