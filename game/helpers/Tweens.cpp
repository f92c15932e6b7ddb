/*
 * Turns a tween's completion into a promise, chaining onto the completion callback already set.
 */
#include "game/helpers/Tweens.h"

#include <stdexcept>

namespace game {

engine::Promise<> Tweens::GetPromise(const engine::Tween& tween) {
    if (!tween) throw std::invalid_argument("Tween is null");
    engine::Promise<> promise;
    engine::Tween handle = tween;
    // The capture reads the earlier callback before OnComplete installs this one, which would
    // otherwise displace it.
    handle.OnComplete([earlier = handle.OnCompleteCallback(), promise]() mutable {
        if (earlier) earlier();
        promise.Resolve();
    });
    return promise;
}

}  // namespace game
