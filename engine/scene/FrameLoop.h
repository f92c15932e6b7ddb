#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace engine {

class Component;
class FrameSystem;
class Runtime;

// Runs one frame in the engine's fixed order and keeps the lists of components
// that receive Update, FixedUpdate and LateUpdate, and the frame tasks.
class FrameLoop {
  public:
    explicit FrameLoop(Runtime& runtime);
    ~FrameLoop();

    // One frame of `realDelta` seconds of wall time (capped at 1/3 s).
    void Frame(double realDelta);

    // Systems run in ascending `order` within each hook.
    void AddSystem(FrameSystem& system, int order);
    void RemoveSystem(FrameSystem& system);

    void Register(Component& component);
    void Unregister(Component& component);

    void StartTask(Component& host, Task task);
    void StopTasks(Component& host);
    size_t TaskCount() const;
    // Resumes a waiting task at once, outside the task pass (a promise it awaits has settled).
    // Nothing happens when the task is not in this loop, has stopped or is running.
    void ResumeTask(Task::Handle handle);

  private:
    struct SystemEntry {
        FrameSystem* system;
        int order;
    };
    struct TaskEntry {
        Component* host;
        Task::Handle handle;
        bool running = false;
        bool stopped = false;
    };
    using List = std::vector<Component*>;

    void RunStarts();
    void RunFixedSteps(int steps);
    template <typename Fn>
    void RunList(List& list, bool& dirty, int Component::*slot, Fn&& call);
    void Compact(List& list, int Component::*slot);
    void RunTasks();
    // Resumes a task; false when it finished (or failed) and should be dropped.
    bool Resume(TaskEntry& entry);
    void CompactTasks();

    Runtime& runtime_;
    std::vector<SystemEntry> systems_;
    List update_;
    List fixed_;
    List late_;
    bool updateDirty_ = false;
    bool fixedDirty_ = false;
    bool lateDirty_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<TaskEntry> tasks_;
    int tasksRunning_ = 0;
};

}  // namespace engine
