#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Container;

// One object a binding provided: where it is, who owns it (plain objects made
// by the container are owned by it; components by their scene) and, for
// engine objects, a Ref that tells when it was destroyed.
struct BindingInstance {
    void* object = nullptr;
    std::shared_ptr<void> owner;
    Ref<Object> life;
    bool tracksLife = false;

    bool Alive() const { return object && (!tracksLife || life); }
};

// A type the binding answers to, and how to turn the concrete object into it.
struct BindingContract {
    std::type_index type;
    const std::type_info* info;
    std::function<void*(void*)> cast;
};

// A binding as the container keeps it; BindingBuilder fills it in.
struct Binding {
    enum class Scope { Transient, Single, Cached };

    std::vector<BindingContract> contracts;
    std::string id;
    std::type_index concrete = typeid(void);
    std::string concreteName;
    Scope scope = Scope::Transient;
    // One shared instance per concrete type in the container (AsSingle of a
    // class the container makes itself).
    bool sharedByType = false;
    bool eager = false;
    std::string group;
    // Makes the concrete object. `maker` is the container it is made for (the
    // asking one for transient bindings, else the binding's own).
    std::function<BindingInstance(Container& maker, const std::string& requester)> make;
    std::optional<BindingInstance> instance;
    bool making = false;
};

}  // namespace engine
