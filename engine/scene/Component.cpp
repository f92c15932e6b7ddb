#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Task.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (Runtime* runtime = Runtime::Current()) runtime->RefreshComponent(*this);
}

void Component::StartTask(Task task) {
    if (Runtime* runtime = Runtime::Current()) runtime->Loop().StartTask(*this, std::move(task));
}

void Component::StopAllTasks() {
    if (Runtime* runtime = Runtime::Current()) runtime->Loop().StopTasks(*this);
}

}  // namespace engine
