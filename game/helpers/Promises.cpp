/*
 * Chains the PromiseTools waits after another promise by returning the new wait from a Then
 * callback, so the resulting promise completes only when that wait does. Each callback runs later
 * than the call, so hosts are held through a Ref and checked again before use.
 */
#include "game/helpers/Promises.h"

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/helpers/PromiseTools.h"

namespace game {

engine::Promise<> Promises::Duration(const engine::Promise<>& promise, float duration, bool scaledTime) {
    // With nothing to wait for, no extra link is added to the chain.
    if (duration <= 0.f) return promise;
    engine::Promise<> source = promise;
    return source.Then([duration, scaledTime] { return PromiseTools::Duration(duration, scaledTime); });
}

engine::Promise<> Promises::WaitUntil(const engine::Promise<>& promise, engine::Component& host,
                                      std::function<bool()> condition) {
    engine::Promise<> source = promise;
    // A plain reference could dangle if the host were destroyed before the promise resolves.
    engine::Ref<engine::Component> hostRef(&host);
    // The lambda is mutable so that the stored condition can be moved on into the wait.
    return source.Then([hostRef, condition = std::move(condition)]() mutable {
        // A host that is gone by now leaves the wait pending, as a task on it would.
        if (!hostRef) return engine::Promise<>();
        return PromiseTools::WaitUntil(*hostRef, std::move(condition));
    });
}

engine::Promise<> Promises::WaitFrame(const engine::Promise<>& promise, engine::Component& host) {
    return WaitFrames(promise, host, 1);
}

engine::Promise<> Promises::WaitFrames(const engine::Promise<>& promise, engine::Component& host,
                                       int frames) {
    engine::Promise<> source = promise;
    engine::Ref<engine::Component> hostRef(&host);
    return source.Then([hostRef, frames] {
        // As in WaitUntil, a vanished host yields a promise that nobody resolves.
        if (!hostRef) return engine::Promise<>();
        return PromiseTools::WaitFrames(*hostRef, frames);
    });
}

}  // namespace game
