#pragma once

#include "engine/async/Promise.h"
#include "engine/async/Tween.h"

namespace engine {

// Tweens as promises.
class Tweens {
  public:
    // A promise resolved when `tween` completes, after the completion callback
    // it already had. Setting a completion callback on the tween afterwards
    // replaces this one, and the promise then never resolves. Throws
    // std::invalid_argument "Tween is null" for an empty tween.
    static Promise<> GetPromise(const Tween& tween);
};

}  // namespace engine
