#pragma once

#include <functional>

#include "engine/async/Promise.h"
#include "engine/scene/Task.h"

namespace engine {

class Component;

// Turns time, frames and conditions into promises. Frame waits run as tasks of
// a host component: if the host is destroyed or deactivated the promise simply
// never settles. Nothing here rejects.
class PromiseTools {
  public:
    // Resolves after `duration` seconds of scaled (or, with scaledTime false,
    // unscaled) time, from the tween update; never inside this call, even for a
    // duration of zero or less.
    static Promise<> Duration(float duration, bool scaledTime = true);
    // Resolves at once when `condition` already holds, else in the first frame
    // (after the frame's updates) in which it does.
    static Promise<> WaitUntil(Component& host, std::function<bool()> condition);
    // Resolves on the next frame.
    static Promise<> WaitFrame(Component& host);
    // Resolves after `frames` frames; at once for zero or fewer.
    static Promise<> WaitFrames(Component& host, int frames);
    // The task behind WaitFrames, for a caller that runs it on a host of its choice.
    static Task WaitFrames(Promise<> promise, int frames);
    // Resolves at once inside a physics step, else one frame later.
    static Promise<> WaitFixedUpdate(Component& host);

  private:
    static Task WaitFor(Promise<> promise, std::function<bool()> condition);
};

}  // namespace engine
