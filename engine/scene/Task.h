#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Time.h"

namespace engine {

// A frame-stepped task: a coroutine hosted by a component and resumed by the
// frame loop after the frame's updates. Inside it, `co_await NextFrame{}`,
// `co_await WaitUntil{cond}`, `co_await WaitForSeconds{s}` suspend it, and
// `co_await promise` (engine/async) waits for a promise to settle.
class Task {
  public:
    struct promise_type {
        // The task resumes in the first task pass after frame `notBeforeFrame`
        // in which `resumeWhen` (if set) holds.
        uint64_t notBeforeFrame = 0;
        std::function<bool()> resumeWhen;
        std::exception_ptr error;
        // Called once when the body finishes: with nothing, or with what it threw (which is then
        // the listener's to report). A task that ends with its host never finishes.
        std::function<void(std::exception_ptr)> onFinish;

        Task get_return_object() { return Task{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {
            if (onFinish) std::exchange(onFinish, nullptr)(nullptr);
        }
        void unhandled_exception() {
            if (!onFinish) {
                error = std::current_exception();
                return;
            }
            std::exchange(onFinish, nullptr)(std::current_exception());
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle Release() { return std::exchange(handle_, {}); }
    // Sets the listener told when the body finishes (see promise_type::onFinish).
    void OnFinish(std::function<void(std::exception_ptr)> listener) {
        if (handle_) handle_.promise().onFinish = std::move(listener);
    }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        h.promise().notBeforeFrame = Time::FrameCount();
        h.promise().resumeWhen = nullptr;
    }
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the condition holds.
struct WaitUntil {
    // A constructor rather than aggregate initialisation: GCC 12 destroys an
    // aggregate temporary awaited directly (co_await WaitUntil{...}) twice.
    explicit WaitUntil(std::function<bool()> until) : condition(std::move(until)) {}

    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) {
        h.promise().notBeforeFrame = Time::FrameCount();
        h.promise().resumeWhen = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// Resumes once `seconds` of scaled (or unscaled) time have passed.
struct WaitForSeconds {
    float seconds = 0.f;
    bool unscaled = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const {
        h.promise().notBeforeFrame = Time::FrameCount();
        if (unscaled) {
            const float end = Time::UnscaledTime() + seconds;
            h.promise().resumeWhen = [end] { return Time::UnscaledTime() >= end - 1e-6f; };
        } else {
            const float end = Time::Now() + seconds;
            h.promise().resumeWhen = [end] { return Time::Now() >= end - 1e-6f; };
        }
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
