/*
 * Each wait that cannot finish at once makes a pending promise, gives a copy of the handle to a
 * sequence callback or a host task, and returns it; resolving the copy settles the promise the
 * caller holds.
 */
#include "engine/async/PromiseTools.h"

#include "engine/async/Sequence.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace engine {

Promise<> PromiseTools::Duration(float duration, bool scaledTime) {
    Promise<> promise;
    Sequence::Create().AppendInterval(duration).SetUnscaled(!scaledTime).OnComplete([promise]() mutable {
        promise.Resolve();
    });
    return promise;
}

Promise<> PromiseTools::WaitUntil(Component& host, std::function<bool()> condition) {
    Promise<> promise;
    // Tested before any task starts, so a condition that already holds leaves the host untouched.
    if (condition()) {
        promise.Resolve();
        return promise;
    }
    host.StartTask(WaitFor(promise, std::move(condition)));
    return promise;
}

Task PromiseTools::WaitFor(Promise<> promise, std::function<bool()> condition) {
    co_await engine::WaitUntil{std::move(condition)};
    promise.Resolve();
}

Promise<> PromiseTools::WaitFrame(Component& host) {
    return WaitFrames(host, 1);
}

Promise<> PromiseTools::WaitFrames(Component& host, int frames) {
    Promise<> promise;
    host.StartTask(WaitFrames(promise, frames));
    return promise;
}

Task PromiseTools::WaitFrames(Promise<> promise, int frames) {
    // With frames at 2 the task sleeps twice and resolves on the second wake; at 0 or -1 the loop
    // body is skipped.
    for (int counter = 0; counter < frames; ++counter) co_await NextFrame{};
    promise.Resolve();
}

Promise<> PromiseTools::WaitFixedUpdate(Component& host) {
    if (!Time::InFixedTimeStep()) return WaitFrame(host);
    return Promise<>::Resolved();
}

}  // namespace engine
