/*
 * Bridges tweens to promises by wrapping a tween's completion callback in one that runs the
 * earlier callback, then resolves the promise.
 */
#include "engine/async/Tweens.h"

#include <stdexcept>

namespace engine {

Promise<> Tweens::GetPromise(const Tween& tween) {
    if (!tween) throw std::invalid_argument("Tween is null");
    Promise<> promise;
    Tween handle = tween;
    handle.OnComplete([earlier = handle.OnCompleteCallback(), promise]() mutable {
        if (earlier) earlier();
        promise.Resolve();
    });
    return promise;
}

}  // namespace engine
