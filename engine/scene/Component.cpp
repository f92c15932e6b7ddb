/*
 * Forwards a component's transform and name to its game object, and enabling and tasks to the
 * current runtime. Type names come from the current registry, or from the C++ class name if that
 * has no entry.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Task.h"
#include "engine/scene/TypeRegistry.h"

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
    // The flag is set first, so the refresh sees the new state; without a current runtime only the
    // flag changes.
    if (Runtime* runtime = Runtime::Current()) runtime->RefreshComponent(*this);
}

void Component::StartTask(Task task) {
    // Without a current runtime the task is dropped instead of being handed to a loop.
    if (Runtime* runtime = Runtime::Current()) runtime->Loop().StartTask(*this, std::move(task));
}

void Component::StopAllTasks() {
    if (Runtime* runtime = Runtime::Current()) runtime->Loop().StopTasks(*this);
}

namespace {

// The class name of a type the registry does not know (a test's own component, a module not
// registered in this runtime), without its namespaces, kept so the view stays valid.
std::string_view ClassNameOf(const std::type_info& type) {
    // Entries of an unordered_map keep their address when the table grows, so views returned
    // earlier still point at live strings.
    static std::unordered_map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it != names.end()) return it->second;
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keeps what follows the last "::", so engine::Door gives Door.
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return names.emplace(type, std::move(name)).first->second;
}

}  // namespace

std::string_view Component::TypeName() const {
    if (const TypeRegistry* registry = TypeRegistry::Current()) {
        if (const TypeInfo* info = registry->FindFor(*this)) return info->name;
    }
    // typeid on a polymorphic object gives the most derived type, not Component.
    return ClassNameOf(typeid(*this));
}

}  // namespace engine
