#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/di/Binding.h"
#include "engine/di/Injectable.h"
#include "engine/di/Injector.h"
#include "engine/di/TypeNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

namespace engine {

class Prefab;
class Scene;

template <typename Concrete, typename... Contracts>
class BindingBuilder;

// A class with an Inject(Injector&) member.
template <typename T>
concept HasInject = requires(T& object, Injector& injector) {
    object.Inject(injector);
};

// The bindings of one context (a scene, a character, a sub-container) and the
// objects made from them. A container sees its own bindings first, then its
// parent's, up the chain:
//
//   container.Bind<IFeedbackFilter>().To<AndroidFeedbackFilter>().AsSingle();
//   container.Bind<Timer>().FromNewComponentOnNewGameObject().AsTransient();
//   container.Bind<InputController>().FromNewComponentOnNewGameObject().UnderGroup("Default Controllers")
//       .AsSingle().NonLazy();
//   container.Bind<LevelController>().FromGetter<GameController>(
//       [](GameController& game) { return game.CurrentLevel(); });
//   container.Bind<int>().WithId("LevelIndex").FromValue(3);
//
// What cannot be resolved is a ResolveError naming the type, the id and the
// class that asked. Objects the container makes are injected before anything
// else sees them; components are injected before their OnCreate.
class Container {
  public:
    explicit Container(Container* parent = nullptr, Scene* scene = nullptr, std::string name = {});
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    const std::string& Name() const { return name_; }
    Container* Parent() const { return parent_; }
    // The scene this context's objects go to: its own, else its parent's.
    Scene* GetScene() const;

    // Starts a binding of one or more contract types (the first is also the
    // concrete type until To<C>() says otherwise).
    template <typename First, typename... More>
    BindingBuilder<First, First, More...> Bind();
    // Shorthand: Bind<T>().FromInstance(instance).
    template <typename T>
    BindingBuilder<T, T> BindInstance(T& instance);

    template <typename T>
    T& Resolve(std::string_view id = {}) {
        return *static_cast<T*>(ResolveRaw(typeid(T), id, kCodeRequester, false, *this));
    }
    template <typename T>
    T* TryResolve(std::string_view id = {}) {
        return static_cast<T*>(ResolveRaw(typeid(T), id, kCodeRequester, true, *this));
    }
    template <typename T>
    std::vector<T*> ResolveAll(std::string_view id = {}) {
        std::vector<T*> all;
        for (void* p : ResolveAllRaw(typeid(T), id, kCodeRequester, *this)) all.push_back(static_cast<T*>(p));
        return all;
    }
    template <typename T>
    bool HasBinding(std::string_view id = {}) const {
        return HasBindingRaw(typeid(T), id);
    }

    // Injects a plain object through its Inject member, if it has one.
    template <typename T>
    void Inject(T& object) {
        if constexpr (HasInject<T>) {
            Injector injector(*this, TypeNames::Of<T>());
            object.Inject(injector);
        }
    }
    // Injects one component (Injectable ones only).
    void InjectComponent(Component& component);
    // Injects every component of an object tree, inactive parts included;
    // ObjectContexts on the way build child containers for their subtrees.
    // With `errors`, a component that cannot be injected adds its message there
    // and the rest of the tree is still injected; without, the error is thrown.
    void InjectGameObject(GameObject& root, std::vector<std::string>* errors = nullptr);

    // Instantiates a prefab (or any object tree) with every component injected
    // before its OnCreate; the copy goes to this context's scene unless the
    // options say otherwise.
    GameObject& InstantiatePrefab(const GameObject& original, InstantiateOptions options = {});
    GameObject& InstantiatePrefab(const Prefab& prefab, InstantiateOptions options = {});
    // A new scene object (named after the component's type unless named) with
    // one new, injected component; under a root object named `group` when given.
    template <typename T>
    T& InstantiateComponentOnNewGameObject(const std::string& name = {}, const std::string& group = {});

    // A child container owned by this one (sub-containers of bindings, tests).
    Container& CreateSubContainer(std::string name);

    // Makes the objects of eager (NonLazy) bindings; contexts call it once their
    // installers have run.
    void CreateEagerInstances();

    // Lists the scene objects this container and its sub-containers make from now on, for
    // DestroyMadeObjects: the container of one state activation, whose objects must go with it.
    void TrackMadeObjects() { tracksMadeObjects_ = true; }
    // Destroys at once the listed objects still alive, those queued for destruction too. Not for a
    // tear-down already under way: the scene destroys its objects itself then.
    void DestroyMadeObjects();

    // The type-erased core of resolution. `asker` is the container the request
    // started from: transient objects are made for it.
    void* ResolveRaw(const std::type_info& type, std::string_view id, const std::string& requester,
                     bool optional, Container& asker);
    std::vector<void*> ResolveAllRaw(const std::type_info& type, std::string_view id,
                                     const std::string& requester, Container& asker);
    bool HasBindingRaw(const std::type_info& type, std::string_view id) const;

    // What error messages call a class that resolves from code rather than
    // through an Inject member.
    static inline const std::string kCodeRequester = "code";
    // The name a component type goes by: its registered name, else its class.
    static std::string ComponentName(const std::type_info& type);

    // Used by BindingBuilder.
    Binding& AddBinding(std::vector<BindingContract> contracts);
    GameObject& CreateInactiveObject(const std::string& name, const std::string& group);
    static void Activate(GameObject& object);

  private:
    struct Match {
        Binding* binding;
        const BindingContract* contract;
    };

    void FindMatches(const std::type_index& type, std::string_view id, std::vector<Match>& out) const;
    void* Provide(Binding& binding, const BindingContract& contract, const std::string& requester,
                  Container& asker, const std::type_info& type, std::string_view id);
    [[noreturn]] void Fail(const std::type_info& type, std::string_view id, const std::string& requester,
                           const std::string& why) const;
    void VisitForInjection(GameObject& object, Container& container, std::vector<std::string>* errors);
    GameObject& GroupObject(const std::string& group);

    Container* parent_;
    Scene* scene_;
    std::string name_;
    std::vector<Container*> children_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::unordered_map<std::type_index, std::vector<std::pair<Binding*, size_t>>> index_;
    std::unordered_map<std::type_index, BindingInstance> singles_;
    std::vector<std::unique_ptr<Container>> subContainers_;
    // Transient plain objects made for this container: alive as long as it is.
    std::vector<std::shared_ptr<void>> transients_;
    bool eagerCreated_ = false;
    bool tracksMadeObjects_ = false;
    std::vector<Ref<GameObject>> madeObjects_;
};

template <typename T>
T& Container::InstantiateComponentOnNewGameObject(const std::string& name, const std::string& group) {
    static_assert(std::is_base_of_v<Component, T>, "only components live on scene objects");
    static_assert(!HasInject<T> || std::is_base_of_v<Injectable, T>,
                  "a component with an Inject member must derive from engine::Injectable so that scenes and "
                  "prefabs can inject it too");
    GameObject& object = CreateInactiveObject(name.empty() ? ComponentName(typeid(T)) : name, group);
    T& component = object.AddComponent<T>();
    try {
        InjectComponent(component);
    } catch (...) {
        Runtime::Current()->DestroyImmediate(object);
        throw;
    }
    Activate(object);
    return component;
}

}  // namespace engine

#include "engine/di/BindingBuilder.h"
