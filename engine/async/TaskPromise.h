#pragma once

#include "engine/async/Promise.h"
#include "engine/scene/Task.h"

namespace engine {

class Component;

// Runs a frame task as a step of a promise chain: the promise resolves when the
// task's body ends, or rejects with what it threw. A task that ends with its
// host (or a host that cannot take tasks) leaves the promise pending, as a
// frame wait does.
//
//   engine::Promise<> Door::Open() { return engine::TaskPromise::Start(*this, OpenSteps()); }
class TaskPromise {
  public:
    [[nodiscard]] static Promise<> Start(Component& host, Task task);
};

}  // namespace engine
