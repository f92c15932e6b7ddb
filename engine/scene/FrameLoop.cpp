/*
 * Drives a frame through its passes and keeps the lists of components, systems and tasks they
 * walk. Callbacks may add or remove entries while a list is being walked, so removal of components
 * and tasks takes two steps: a slot is nulled or a task marked stopped, and the entry is dropped
 * later by Compact or CompactTasks. Each component stores its index in each list, which lets
 * Unregister work without a search. Coroutine handles belong to the loop from StartTask on and are
 * destroyed in CompactTasks or the destructor.
 */
#include "engine/scene/FrameLoop.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

FrameLoop::FrameLoop(Runtime& runtime) : runtime_(runtime) {}

FrameLoop::~FrameLoop() {
    for (auto& t : tasks_) {
        if (t.handle) t.handle.destroy();
    }
}

void FrameLoop::AddSystem(FrameSystem& system, int order) {
    // Adding a system again moves it instead of listing it twice. upper_bound places it after
    // those of equal order: 20 added to 10, 20, 30 goes between 20 and 30.
    RemoveSystem(system);
    auto at = std::upper_bound(systems_.begin(), systems_.end(), order,
                               [](int o, const SystemEntry& e) { return o < e.order; });
    systems_.insert(at, {&system, order});
}

void FrameLoop::RemoveSystem(FrameSystem& system) {
    std::erase_if(systems_, [&](const SystemEntry& e) { return e.system == &system; });
}

void FrameLoop::Register(Component& c) {
    if (c.hooks_ & kHookUpdate) {
        c.updateSlot_ = static_cast<int>(update_.size());
        update_.push_back(&c);
    }
    if (c.hooks_ & kHookFixedUpdate) {
        c.fixedSlot_ = static_cast<int>(fixed_.size());
        fixed_.push_back(&c);
    }
    if (c.hooks_ & kHookLateUpdate) {
        c.lateSlot_ = static_cast<int>(late_.size());
        late_.push_back(&c);
    }
    // A component that is enabled again after its Start has run is not queued a second time.
    if (!c.started_) pendingStart_.emplace_back(&c);
}

void FrameLoop::Unregister(Component& c) {
    auto clear = [](List& list, int& slot, bool& dirty) {
        // A negative slot means the component is not in that list, so a repeated call does
        // nothing.
        if (slot < 0) return;
        // Erasing here would shift the later entries under a running pass and make their stored
        // slots wrong.
        list[static_cast<size_t>(slot)] = nullptr;
        slot = -1;
        dirty = true;
    };
    clear(update_, c.updateSlot_, updateDirty_);
    clear(fixed_, c.fixedSlot_, fixedDirty_);
    clear(late_, c.lateSlot_, lateDirty_);
}

// Closes the gaps in order and rewrites the stored slots: in [A, null, B], B moves from 2 to 1 and
// the size becomes 2.
void FrameLoop::Compact(List& list, int Component::*slot) {
    size_t out = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) continue;
        list[out] = list[i];
        list[out]->*slot = static_cast<int>(out);
        ++out;
    }
    list.resize(out);
}

template <typename Fn>
void FrameLoop::RunList(List& list, bool& dirty, int Component::*slot, Fn&& call) {
    // Components enabled during this pass are appended past `count` and join on
    // the next pass, after the start pass has run their Start.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = list[i]) call(*c);
    }
    if (dirty) {
        Compact(list, slot);
        dirty = false;
    }
}

void FrameLoop::RunStarts() {
    // Repeats because a Start may enable further components, which land in the emptied queue.
    while (!pendingStart_.empty()) {
        auto pending = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : pending) {
            Component* c = ref.Get();
            // Skips components that are gone, were queued twice or are no longer live; one still
            // unstarted is queued again by its next Register.
            if (!c || c->started_ || !c->live_) continue;
            // Set before the call, so being disabled and enabled inside Start does not queue it
            // again.
            c->started_ = true;
            c->Start();
        }
    }
}

namespace {

// Calls every system of the loop through a copy of the list, reused from call to call: systems
// may join or leave the loop while it runs, and a fresh copy would allocate several times a frame.
template <typename Entry, typename Call>
void ForEachSystem(const std::vector<Entry>& systems, Call&& call) {
    thread_local std::vector<Entry> running;
    running.assign(systems.begin(), systems.end());
    for (auto& s : running) call(*s.system);
}

}  // namespace

void FrameLoop::Frame(double realDelta) {
    const int steps = Time::BeginFrame(realDelta);
    ForEachSystem(systems_, [](FrameSystem& s) { s.BeginFrame(); });
    RunStarts();
    RunFixedSteps(steps);
    // Covers components enabled during the fixed steps, so their Start comes before this frame's
    // Update.
    RunStarts();
    RunList(update_, updateDirty_, &Component::updateSlot_, [](Component& c) { c.Update(); });
    RunTasks();
    ForEachSystem(systems_, [](FrameSystem& s) { s.AfterUpdate(); });
    RunList(late_, lateDirty_, &Component::lateSlot_, [](Component& c) { c.LateUpdate(); });
    ForEachSystem(systems_, [](FrameSystem& s) { s.AfterLateUpdate(); });
    // Placed after the late hooks, which can still use objects queued for destruction, and before
    // EndFrame.
    runtime_.ProcessDestroyQueue();
    ForEachSystem(systems_, [](FrameSystem& s) { s.EndFrame(); });
    Time::EndFrame();
}

void FrameLoop::RunFixedSteps(int steps) {
    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        ForEachSystem(systems_, [](FrameSystem& s) { s.BeforeFixedStep(); });
        RunList(fixed_, fixedDirty_, &Component::fixedSlot_, [](Component& c) { c.FixedUpdate(); });
        ForEachSystem(systems_, [](FrameSystem& s) { s.FixedStep(); });
        Time::EndFixedStep();
    }
}

void FrameLoop::StartTask(Component& host, Task task) {
    if (!task.Valid()) return;
    if (!host.gameObject().ActiveInHierarchy() || host.IsDestroying()) {
        Log::Warning("FrameLoop", "task not started: '" + host.name() + "' is inactive");
        return;
    }
    tasks_.push_back({&host, task.Release()});
    // Run at once until its first wait; the entry may move while it runs.
    const size_t index = tasks_.size() - 1;
    if (!Resume(tasks_[index])) tasks_[index].stopped = true;
    // Not while another task is running: an outer call may still hold an index into the list, and
    // erasing would shift it.
    if (tasksRunning_ == 0) CompactTasks();
}

bool FrameLoop::Resume(TaskEntry& entry) {
    // Copied out because `entry` may dangle once the coroutine has run and the list has grown.
    Task::Handle handle = entry.handle;
    Component* host = entry.host;
    entry.running = true;
    ++tasksRunning_;
    handle.resume();
    --tasksRunning_;
    // Find the entry again: tasks started inside may have grown the list.
    TaskEntry* self = nullptr;
    for (auto& t : tasks_) {
        if (t.handle == handle) self = &t;
    }
    if (self) self->running = false;
    // A task stopped during its own run is dropped even if it has more to do.
    if (self && self->stopped) return false;
    if (!handle.done()) return true;
    if (handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& e) {
            Log::Error("FrameLoop", "task of '" + host->name() + "' failed: " + e.what());
        } catch (...) {
            Log::Error("FrameLoop", "task of '" + host->name() + "' failed");
        }
    }
    return false;
}

void FrameLoop::RunTasks() {
    const uint64_t frame = Time::FrameCount();
    // Tasks added during the pass have already run to their first wait and are left for the next
    // frame.
    const size_t count = tasks_.size();
    for (size_t i = 0; i < count; ++i) {
        if (tasks_[i].stopped || !tasks_[i].handle) continue;
        auto& promise = tasks_[i].handle.promise();
        // With notBeforeFrame 10 the task first resumes in frame 11; its condition is not asked
        // before then.
        if (promise.notBeforeFrame >= frame) continue;
        if (promise.resumeWhen && !promise.resumeWhen()) continue;
        const Task::Handle handle = tasks_[i].handle;
        if (!Resume(tasks_[i])) {
            for (auto& t : tasks_) {
                if (t.handle == handle) t.stopped = true;
            }
        }
    }
    CompactTasks();
}

void FrameLoop::StopTasks(Component& host) {
    for (auto& t : tasks_) {
        // Only marked, since a host may stop its tasks from inside one of them, and a running
        // coroutine must not be destroyed.
        if (t.host == &host) t.stopped = true;
    }
    if (tasksRunning_ == 0) CompactTasks();
}

void FrameLoop::ResumeTask(Task::Handle handle) {
    const auto entry = std::find_if(tasks_.begin(), tasks_.end(),
                                    [handle](const TaskEntry& t) { return t.handle == handle; });
    // Resuming a coroutine that is not suspended is undefined, hence the `running` test. Neither
    // notBeforeFrame nor resumeWhen is consulted here.
    if (entry == tasks_.end() || entry->stopped || entry->running) return;
    if (!Resume(*entry)) {
        for (auto& t : tasks_) {
            if (t.handle == handle) t.stopped = true;
        }
    }
    if (tasksRunning_ == 0) CompactTasks();
}

void FrameLoop::CompactTasks() {
    for (auto it = tasks_.begin(); it != tasks_.end();) {
        if (it->stopped && !it->running) {
            if (it->handle) it->handle.destroy();
            it = tasks_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t FrameLoop::TaskCount() const {
    size_t n = 0;
    for (const auto& t : tasks_) n += !t.stopped;
    return n;
}

}  // namespace engine
