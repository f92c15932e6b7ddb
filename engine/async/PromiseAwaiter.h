#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/async/Promise.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Task.h"

namespace engine {

// What `co_await promise` inside a frame task waits on. A settled promise goes
// on at once; otherwise the task sleeps until the promise settles and resumes
// inside that settling call, exactly where a Then callback would run, so a
// sequence written as a task keeps the order of a chain. A rejection is thrown
// at the co_await; a resolved Promise<T> gives its value. A task that ends with
// its host while it waits simply never resumes.
template <typename T>
class PromiseAwaiter {
  public:
    explicit PromiseAwaiter(Promise<T> promise) : promise_(std::move(promise)) {}

    bool await_ready() const noexcept { return !promise_.IsPending(); }

    void await_suspend(Task::Handle handle) {
        Runtime* runtime = Runtime::Current();
        if (!runtime)
            throw std::logic_error("a task awaits " + promise_.core_->ToString() + " with no runtime");
        // Only the promise wakes the task: the task pass leaves it alone meanwhile.
        handle.promise().resumeWhen = [] { return false; };
        waiting_ = std::make_shared<Task::Handle>(handle);
        promise_.core_->AddContinuation(
            [waiting = std::weak_ptr<Task::Handle>(waiting_),
             loop = &runtime->Loop()](PromiseCore&) -> std::shared_ptr<PromiseCore> {
                if (const auto task = waiting.lock()) loop->ResumeTask(*task);
                return nullptr;
            });
    }

    T await_resume() {
        if (promise_.IsRejected()) std::rethrow_exception(promise_.Error());
        if constexpr (!std::is_void_v<T>) return promise_.Value();
    }

  private:
    Promise<T> promise_;
    // Lives in the waiting task's frame: gone with the task, so a late settle finds no one.
    std::shared_ptr<Task::Handle> waiting_;
};

template <typename T>
PromiseAwaiter<T> operator co_await(Promise<T> promise) {
    return PromiseAwaiter<T>(std::move(promise));
}

}  // namespace engine
