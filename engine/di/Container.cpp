/*
 * Answers requests for a type and id from a chain of containers, and injects components, object
 * trees and prefab copies. A request climbs from the asking container through its parents in
 * ResolveRaw until one of them holds a match, and Provide then returns the kept object or makes
 * one. Injection runs the other way, down an object tree, and hands components an Injector whose
 * requests come back to ResolveRaw. The asking container travels along as the asker, so that a
 * transient object is made for it and not for the container holding the binding.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <exception>

#include "engine/di/Installer.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/ResolveError.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// Marks a binding as being made for the duration of one Provide.
class MakingGuard {
  public:
    explicit MakingGuard(Binding& binding) : binding_(binding) { binding_.making = true; }
    // Runs on a throw too, so a binding whose making failed can be tried again instead of being
    // reported as circular.
    ~MakingGuard() { binding_.making = false; }
    MakingGuard(const MakingGuard&) = delete;
    MakingGuard& operator=(const MakingGuard&) = delete;

  private:
    Binding& binding_;
};

std::string Describe(const std::type_info& type, std::string_view id) {
    std::string text = TypeNames::Of(type);
    if (!id.empty()) text += " (id \"" + std::string(id) + "\")";
    return text;
}

}  // namespace

Container::Container(Container* parent, Scene* scene, std::string name)
    : parent_(parent), scene_(scene), name_(std::move(name)) {
    if (name_.empty()) name_ = scene ? scene->Name() : "container";
    if (parent_) parent_->children_.push_back(this);
}

// Children are listed by plain pointer in children_, whoever owns them, so both directions of the
// link must be undone here.
Container::~Container() {
    // Sub-containers go first: they may still reach this one while they die.
    subContainers_.clear();
    // Owned sub-containers have already erased themselves from children_. Those left are owned
    // elsewhere and may live on; with a null parent their lookups end at themselves.
    for (Container* child : children_) child->parent_ = nullptr;
    if (parent_) std::erase(parent_->children_, this);
}

Scene* Container::GetScene() const {
    for (const Container* c = this; c; c = c->parent_) {
        if (c->scene_) return c->scene_;
    }
    return nullptr;
}

// The binding lives on the heap, so the returned reference and the pointers in index_ stay valid
// while bindings_ grows.
Binding& Container::AddBinding(std::vector<BindingContract> contracts) {
    auto binding = std::make_unique<Binding>();
    binding->contracts = std::move(contracts);
    Binding& ref = *binding;
    // One binding is listed under each of its contracts: for contracts A and B, index_[A] gets
    // {binding, 0} and index_[B] gets {binding, 1}. The id is not part of the key; lookups compare
    // it.
    for (size_t i = 0; i < ref.contracts.size(); ++i) index_[ref.contracts[i].type].push_back({&ref, i});
    bindings_.push_back(std::move(binding));
    return ref;
}

void Container::FindMatches(const std::type_index& type, std::string_view id, std::vector<Match>& out) const {
    const auto it = index_.find(type);
    if (it == index_.end()) return;
    for (const auto& [binding, contract] : it->second) {
        if (binding->id == id) out.push_back({binding, &binding->contracts[contract]});
    }
}

// True does not promise that Resolve succeeds: two matches in one container count here but are an
// error there. Nothing is made.
bool Container::HasBindingRaw(const std::type_info& type, std::string_view id) const {
    if (id.empty() && type == typeid(Container)) return true;
    std::vector<Match> matches;
    for (const Container* c = this; c; c = c->parent_) {
        c->FindMatches(type, id, matches);
        if (!matches.empty()) return true;
    }
    return false;
}

void Container::Fail(const std::type_info& type, std::string_view id, const std::string& requester,
                     const std::string& why) const {
    throw ResolveError("Cannot resolve " + Describe(type, id) + " for " + requester + ": " + why);
}

// The nearest container with a match wins and hides its parents' bindings, so duplicates matter
// only within one container. The optional flag covers only the case that nothing is bound; an
// ambiguous binding or a failed making still throws.
void* Container::ResolveRaw(const std::type_info& type, std::string_view id, const std::string& requester,
                            bool optional, Container& asker) {
    // A class that asks for the container gets the one injecting it.
    if (id.empty() && type == typeid(Container)) return &asker;
    Match found{nullptr, nullptr};
    size_t count = 0;
    if (const auto it = index_.find(type); it != index_.end()) {
        for (const auto& [binding, contract] : it->second) {
            if (binding->id != id) continue;
            if (count++ == 0) found = {binding, &binding->contracts[contract]};
        }
    }
    if (count > 1) {
        Fail(type, id, requester,
             std::to_string(count) + " bindings match in container '" + name_ + "'; give them ids");
    }
    if (count == 1) return Provide(*found.binding, *found.contract, requester, asker, type, id);
    if (parent_) return parent_->ResolveRaw(type, id, requester, optional, asker);
    if (optional) return nullptr;
    Fail(type, id, requester, "nothing is bound to it in container '" + asker.name_ + "' or its parents");
}

// Nothing hides anything here: two matches in this container and one in its parent give three
// objects, nearest first. No match gives an empty list, not an error.
std::vector<void*> Container::ResolveAllRaw(const std::type_info& type, std::string_view id,
                                            const std::string& requester, Container& asker) {
    std::vector<void*> all;
    for (Container* c = this; c; c = c->parent_) {
        std::vector<Match> matches;
        // Matches are copied out before anything is made, because making an object may add
        // bindings and so change the index.
        c->FindMatches(type, id, matches);
        for (const Match& m : matches)
            all.push_back(c->Provide(*m.binding, *m.contract, requester, asker, type, id));
    }
    return all;
}

// Tries the binding's kept instance, then one shared through singles_, and only then makes a new
// object.
void* Container::Provide(Binding& binding, const BindingContract& contract, const std::string& requester,
                         Container& asker, const std::type_info& type, std::string_view id) {
    if (!contract.cast) {
        Fail(type, id, requester, "its binding names no concrete class for every contract; add To<...>()");
    }
    const bool keeps = binding.scope != Binding::Scope::Transient;
    if (keeps && binding.instance) {
        // A kept object that has died is an error and is not made again.
        if (!binding.instance->Alive()) Fail(type, id, requester, "the bound object was destroyed");
        return contract.cast(binding.instance->object);
    }
    // Bindings with the same concrete type can share one object: the first one made is stored in
    // singles_ and later bindings adopt it. Unlike above, a dead entry is passed over and
    // replaced.
    if (keeps && binding.sharedByType) {
        const auto shared = singles_.find(binding.concrete);
        if (shared != singles_.end() && shared->second.Alive()) {
            binding.instance = shared->second;
            return contract.cast(binding.instance->object);
        }
    }
    // If A needs B and B needs A, the second request for A arrives while its flag is still set and
    // ends here instead of recursing forever.
    if (binding.making) {
        Fail(type, id, requester, "circular dependency: " + binding.concreteName + " is already being made");
    }
    BindingInstance made;
    {
        MakingGuard guard(binding);
        // A kept object is made from the container that keeps it, so what it receives does not
        // depend on which child asked first.
        made = binding.make(keeps ? *this : asker, requester);
    }
    if (!made.Alive()) Fail(type, id, requester, "its binding made nothing");
    if (keeps) {
        binding.instance = made;
        if (binding.sharedByType) singles_[binding.concrete] = made;
    } else if (made.owner) {
        // Transient plain objects live as long as the container they were made for.
        asker.transients_.push_back(made.owner);
    }
    // Callers static_cast this void pointer straight to the requested type, so it must already
    // point to the contract type, not the concrete one.
    return contract.cast(made.object);
}

void Container::CreateEagerInstances() {
    if (eagerCreated_) return;
    // Set before the loop, so a nested call returns at once. A throw leaves it set, and a later
    // call does nothing.
    eagerCreated_ = true;
    // Index loop: making an eager object may add bindings to this container.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& binding = *bindings_[i];
        // An earlier eager object may already have had this one made as its dependency.
        if (!binding.eager || binding.instance) continue;
        const BindingContract& contract = binding.contracts.front();
        Provide(binding, contract, "eager start-up of '" + name_ + "'", *this, *contract.info, binding.id);
    }
}

Container& Container::CreateSubContainer(std::string name) {
    subContainers_.push_back(std::make_unique<Container>(this, nullptr, std::move(name)));
    return *subContainers_.back();
}

std::string Container::ComponentName(const std::type_info& type) {
    if (const TypeRegistry* types = TypeRegistry::Current()) {
        if (const TypeInfo* info = types->Find(std::type_index(type))) return info->name;
    }
    return TypeNames::Short(type);
}

void Container::InjectComponent(Component& component) {
    auto* injectable = dynamic_cast<Injectable*>(&component);
    if (!injectable) return;
    // typeid on the reference gives the component's actual class, so errors name that class.
    Injector injector(*this, ComponentName(typeid(component)));
    injectable->Inject(injector);
}

void Container::InjectGameObject(GameObject& root, std::vector<std::string>* errors) {
    VisitForInjection(root, *this, errors);
}

void Container::VisitForInjection(GameObject& object, Container& container,
                                  std::vector<std::string>* errors) {
    // Runs one step; with an error list, a failure is noted and the walk goes on.
    auto step = [errors](auto&& fn) {
        // Without a list the first error ends the walk. With one, only ResolveError is noted;
        // other exceptions still leave.
        if (!errors) return fn();
        try {
            fn();
        } catch (const ResolveError& e) {
            errors->push_back(e.what());
        }
    };
    // If Install throws and the error is noted, this still points to the outer container, and the
    // subtree is injected from there.
    Container* use = &container;
    if (auto* context = object.GetComponent<ObjectContext>())
        step([&] { use = &context->Install(container); });
    for (const auto& component : object.Components()) {
        if (dynamic_cast<Installer*>(component.get())) continue;  // its context injected it
        step([&] { use->InjectComponent(*component); });
    }
    for (int i = 0; i < object.transform().ChildCount(); ++i) {
        VisitForInjection(object.transform().GetChild(i).gameObject(), *use, errors);
    }
    // Eager objects come after the whole subtree is injected, and only for a container a context
    // supplied here. The container passed in is left to its caller.
    if (use != &container) step([&] { use->CreateEagerInstances(); });
}

GameObject& Container::InstantiatePrefab(const GameObject& original, InstantiateOptions options) {
    if (!options.scene && !options.parent) options.scene = GetScene();
    // Stays null if instantiation fails before the hook runs; then there is no copy to destroy.
    GameObject* copy = nullptr;
    auto callerHook = std::move(options.beforeActivate);
    options.beforeActivate = [&](GameObject& root) {
        copy = &root;
        // Injection precedes the caller's hook, so the hook sees injected components.
        InjectGameObject(root);
        if (callerHook) callerHook(root);
    };
    try {
        return Runtime::Current()->Instantiate(original, options);
    } catch (...) {
        // Nothing of a copy that could not be injected stays behind.
        if (copy) Runtime::Current()->DestroyImmediate(*copy);
        throw;
    }
}

GameObject& Container::InstantiatePrefab(const Prefab& prefab, InstantiateOptions options) {
    if (!prefab) {
        throw ResolveError("Cannot instantiate prefab '" + prefab.Path() + "' in container '" + name_ +
                           "': it is not loaded");
    }
    return InstantiatePrefab(*prefab.Root(), std::move(options));
}

GameObject& Container::GroupObject(const std::string& group) {
    Scene* scene = GetScene();
    if (!scene) scene = Runtime::Current()->Scenes().GetActiveScene();
    if (GameObject* existing = scene ? scene->FindRoot(group) : nullptr) return *existing;
    if (!scene) scene = &Runtime::Current()->Scenes().CreateScene("Untitled");
    return scene->CreateGameObject(group);
}

GameObject& Container::CreateInactiveObject(const std::string& name, const std::string& group) {
    Transform* parent = group.empty() ? nullptr : &GroupObject(group).transform();
    Scene* scene = parent ? parent->gameObject().GetScene() : GetScene();
    if (!scene) scene = Runtime::Current()->Scenes().GetActiveScene();
    if (!scene) scene = &Runtime::Current()->Scenes().CreateScene("Untitled");
    GameObject& object = scene->CreateGameObject(name, parent);
    // Stays inactive while the caller adds and injects components; Activate follows.
    object.SetActive(false);
    // Only the nearest tracking container lists the object, so an outer one does not.
    for (Container* c = this; c; c = c->parent_) {
        if (!c->tracksMadeObjects_) continue;
        c->madeObjects_.emplace_back(&object);
        break;
    }
    return object;
}

void Container::DestroyMadeObjects() {
    // Moved out first, so that objects made during destruction cannot disturb the loop.
    std::vector<Ref<GameObject>> made = std::move(madeObjects_);
    madeObjects_.clear();
    for (const Ref<GameObject>& object : made) {
        // One already queued for the end of the frame goes now too: its container is going.
        if (object) Runtime::Current()->DestroyImmediate(*object);
    }
}

void Container::Activate(GameObject& object) {
    object.SetActive(true);
}

}  // namespace engine
