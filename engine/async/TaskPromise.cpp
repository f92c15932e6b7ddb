/*
 * Ties a frame task to a promise through a finish callback, attached before the task is moved into
 * the host because the local task is given up there.
 */
#include "engine/async/TaskPromise.h"

#include <utility>

#include "engine/scene/Component.h"

namespace engine {

Promise<> TaskPromise::Start(Component& host, Task task) {
    Promise<> finished;
    task.OnFinish([finished](std::exception_ptr error) mutable {
        if (error) {
            finished.Reject(std::move(error));
            return;
        }
        finished.Resolve();
    });
    host.StartTask(std::move(task));
    return finished;
}

}  // namespace engine
