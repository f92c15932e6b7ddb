#pragma once

#include <functional>

#include "engine/async/Promise.h"

namespace engine {

class Component;

// The waits of PromiseTools chained after a promise: each starts once the given
// promise has resolved; a rejection passes through and starts nothing.
class Promises {
  public:
    // The given promise itself when `duration` is zero or less.
    static Promise<> Duration(const Promise<>& promise, float duration, bool scaledTime = true);
    static Promise<> WaitUntil(const Promise<>& promise, Component& host, std::function<bool()> condition);
    static Promise<> WaitFrame(const Promise<>& promise, Component& host);
    static Promise<> WaitFrames(const Promise<>& promise, Component& host, int frames);
};

}  // namespace engine
