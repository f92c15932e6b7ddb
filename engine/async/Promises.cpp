/*
 * Chains waits by giving Then a lambda that starts the wait and returns its promise, so time and
 * frames are counted from the moment the source resolves, not from these calls.
 */
#include "engine/async/Promises.h"

#include "engine/async/PromiseTools.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

Promise<> Promises::Duration(const Promise<>& promise, float duration, bool scaledTime) {
    if (duration <= 0.f) return promise;
    Promise<> source = promise;
    return source.Then([duration, scaledTime] { return PromiseTools::Duration(duration, scaledTime); });
}

Promise<> Promises::WaitUntil(const Promise<>& promise, Component& host, std::function<bool()> condition) {
    Promise<> source = promise;
    // The host may be destroyed before the source resolves, so the lambda keeps a Ref it can test
    // instead of a plain reference.
    Ref<Component> hostRef(&host);
    return source.Then([hostRef, condition = std::move(condition)]() mutable {
        // A host that is gone by now leaves the wait pending, as a task on it would.
        if (!hostRef) return Promise<>();
        // Moving the condition out leaves the lambda without one, which is fine because a promise
        // settles only once.
        return PromiseTools::WaitUntil(*hostRef, std::move(condition));
    });
}

Promise<> Promises::WaitFrame(const Promise<>& promise, Component& host) {
    return WaitFrames(promise, host, 1);
}

Promise<> Promises::WaitFrames(const Promise<>& promise, Component& host, int frames) {
    Promise<> source = promise;
    Ref<Component> hostRef(&host);
    return source.Then([hostRef, frames] {
        if (!hostRef) return Promise<>();
        return PromiseTools::WaitFrames(*hostRef, frames);
    });
}

}  // namespace engine
