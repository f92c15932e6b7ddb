#pragma once

#include <functional>

#include "engine/async/Promise.h"

namespace engine {
class Component;
}

namespace game {

// The waits of PromiseTools chained after a promise: each starts once the given
// promise has resolved; a rejection passes through and starts nothing.
class Promises {
  public:
    // The given promise itself when `duration` is zero or less.
    static engine::Promise<> Duration(const engine::Promise<>& promise, float duration,
                                      bool scaledTime = true);
    static engine::Promise<> WaitUntil(const engine::Promise<>& promise, engine::Component& host,
                                       std::function<bool()> condition);
    static engine::Promise<> WaitFrame(const engine::Promise<>& promise, engine::Component& host);
    static engine::Promise<> WaitFrames(const engine::Promise<>& promise, engine::Component& host,
                                        int frames);
};

}  // namespace game
