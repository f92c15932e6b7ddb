#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/ResolveError.h"

namespace engine {

namespace detail {

template <typename T>
BindingInstance Unowned(T* object) {
    BindingInstance instance;
    instance.object = object;
    if constexpr (std::is_base_of_v<Object, T>) {
        instance.life = Ref<Object>(object);
        instance.tracksLife = true;
    }
    return instance;
}

template <typename T>
BindingInstance Owned(std::shared_ptr<T> object) {
    BindingInstance instance = Unowned(object.get());
    instance.owner = std::move(object);
    return instance;
}

// A getter's or method's result as a pointer to the concrete object.
template <typename Concrete, typename R>
BindingInstance FromResult(R&& result) {
    using D = std::decay_t<R>;
    if constexpr (std::is_pointer_v<D>) {
        return Unowned<Concrete>(result);
    } else if constexpr (std::is_same_v<D, std::shared_ptr<Concrete>>) {
        return Owned<Concrete>(std::forward<R>(result));
    } else if constexpr (std::is_same_v<D, std::unique_ptr<Concrete>>) {
        return Owned<Concrete>(std::shared_ptr<Concrete>(std::move(result)));
    } else if constexpr (std::is_lvalue_reference_v<R>) {
        return Unowned<Concrete>(&result);
    } else {
        return Owned<Concrete>(std::make_shared<Concrete>(std::forward<R>(result)));
    }
}

}  // namespace detail

// Fills in one binding of a container, fluently. The source (what makes the
// object) and the scope (how often) are independent:
//   sources: To<C>() (a new C, the default), FromInstance, FromValue,
//            FromGetter<Other>(fn), FromMethod(fn), FromResolve(),
//            FromNewComponentOnNewGameObject() [+ UnderGroup(name)],
//            FromSubContainer<Installer>() / FromSubContainer(fn)
//   scopes:  AsTransient() (a new object per injection, the default),
//            AsSingle() (one per context, shared by bindings of the same class),
//            AsCached() (one per binding, made on first use)
//   extras:  WithId(id), NonLazy() (made when the context starts)
template <typename Concrete, typename... Contracts>
class BindingBuilder {
  public:
    BindingBuilder(Container& container, Binding& binding) : container_(container), binding_(binding) {}

    // The concrete class: a new one is made for each object the binding gives.
    template <typename C>
    BindingBuilder<C, Contracts...> To() {
        static_assert((std::is_base_of_v<Contracts, C> && ...), "To<C>(): C must derive from every contract");
        BindingBuilder<C, Contracts...> next(container_, binding_);
        next.SetConcrete();
        next.SetDefaultSource();
        return next;
    }

    BindingBuilder& AsTransient() { return Scope(Binding::Scope::Transient, false); }
    BindingBuilder& AsSingle() { return Scope(Binding::Scope::Single, true); }
    BindingBuilder& AsCached() { return Scope(Binding::Scope::Cached, false); }
    BindingBuilder& NonLazy() {
        binding_.eager = true;
        return *this;
    }
    BindingBuilder& WithId(std::string id) {
        binding_.id = std::move(id);
        return *this;
    }

    // A new Concrete made by the container and injected.
    BindingBuilder& FromNew() {
        SetDefaultSource();
        return *this;
    }
    // An existing object, not owned by the container.
    BindingBuilder& FromInstance(Concrete& instance) {
        Concrete* p = &instance;
        return Source([p](Container&, const std::string&) { return detail::Unowned<Concrete>(p); }, false);
    }
    BindingBuilder& FromInstance(std::shared_ptr<Concrete> instance) {
        return Source(
            [instance](Container&, const std::string&) { return detail::Owned<Concrete>(instance); }, false);
    }
    // A copy of `value` kept by the container (ids, names, numbers, records).
    BindingBuilder& FromValue(Concrete value) {
        auto stored = std::make_shared<Concrete>(std::move(value));
        return Source([stored](Container&, const std::string&) { return detail::Owned<Concrete>(stored); },
                      false);
    }
    // Asks another bound object each time: getter(Other&) returns a Concrete* or
    // Concrete&. Nothing returned is a ResolveError.
    template <typename Other, typename Getter>
    BindingBuilder& FromGetter(Getter getter) {
        return Source(
            [getter](Container& maker, const std::string& requester) {
                Other& other = *static_cast<Other*>(ResolveFor<Other>(maker, requester));
                BindingInstance made = detail::FromResult<Concrete>(getter(other));
                if (!made.Alive()) {
                    throw ResolveError("Cannot resolve " + TypeNames::Of<Concrete>() + " for " + requester +
                                       ": its getter on " + TypeNames::Of<Other>() + " returned nothing");
                }
                return made;
            },
            false);
    }
    // Calls method(Injector&) for the object: a value (kept), a shared or unique
    // pointer (kept), or a pointer or reference to an object owned elsewhere.
    template <typename Method>
    BindingBuilder& FromMethod(Method method) {
        return Source(
            [method](Container& maker, const std::string& requester) mutable {
                Injector injector(maker, requester);
                return detail::FromResult<Concrete>(method(injector));
            },
            false);
    }
    // The Concrete bound elsewhere in reach (a contract for an existing binding).
    BindingBuilder& FromResolve(std::string id = {}) {
        return Source(
            [id](Container& maker, const std::string& requester) {
                return detail::Unowned<Concrete>(
                    static_cast<Concrete*>(maker.ResolveRaw(typeid(Concrete), id, requester, false, maker)));
            },
            false);
    }
    // A new scene object named after the type, with one new injected Concrete.
    BindingBuilder& FromNewComponentOnNewGameObject() {
        static_assert(std::is_base_of_v<Component, Concrete>, "only components live on scene objects");
        Binding& binding = binding_;
        return Source(
            [&binding](Container& maker, const std::string&) {
                return detail::Unowned<Concrete>(
                    &maker.InstantiateComponentOnNewGameObject<Concrete>({}, binding.group));
            },
            true);
    }
    // Puts new scene objects under a root object of that name (made if missing).
    BindingBuilder& UnderGroup(std::string group) {
        binding_.group = std::move(group);
        return *this;
    }
    // Resolves the Concrete from a new child container that `I` (a default-
    // constructible Installer, injected first) fills in. Transient bindings
    // build a new sub-container for every object.
    template <typename I>
    BindingBuilder& FromSubContainer() {
        static_assert(std::is_base_of_v<Installer, I>,
                      "FromSubContainer<I>(): I must be an engine::Installer");
        return FromSubContainer([](Container& sub) {
            I installer;
            sub.Inject(installer);
            installer.InstallBindings(sub);
        });
    }
    BindingBuilder& FromSubContainer(std::function<void(Container&)> install) {
        return Source(
            [install](Container& maker, const std::string& requester) {
                Container& sub = maker.CreateSubContainer(TypeNames::Short<Concrete>() + " sub-container");
                install(sub);
                sub.CreateEagerInstances();
                return detail::Unowned<Concrete>(
                    static_cast<Concrete*>(sub.ResolveRaw(typeid(Concrete), {}, requester, false, sub)));
            },
            false);
    }

  private:
    template <typename, typename...>
    friend class BindingBuilder;
    friend class Container;

    template <typename Other>
    static void* ResolveFor(Container& maker, const std::string& requester) {
        return maker.ResolveRaw(typeid(Other), {}, requester, false, maker);
    }

    BindingBuilder& Scope(Binding::Scope scope, bool shared) {
        binding_.scope = scope;
        binding_.sharedByType = shared && madeByContainer_;
        return *this;
    }

    template <typename Make>
    BindingBuilder& Source(Make make, bool madeByContainer) {
        binding_.make = std::move(make);
        madeByContainer_ = madeByContainer;
        if (!madeByContainer) binding_.sharedByType = false;
        return *this;
    }

    void SetConcrete() {
        binding_.concrete = typeid(Concrete);
        binding_.concreteName = TypeNames::Of<Concrete>();
        size_t i = 0;
        ((binding_.contracts[i++].cast = [](void* p) -> void* {
             return static_cast<Contracts*>(static_cast<Concrete*>(p));
         }),
         ...);
    }

    void SetDefaultSource() {
        // A base whose constructor only its subclasses may call needs a source too.
        if constexpr (std::is_base_of_v<Component, Concrete> && !std::is_abstract_v<Concrete> &&
                      std::is_default_constructible_v<Concrete>) {
            FromNewComponentOnNewGameObject();
        } else if constexpr (std::is_base_of_v<Component, Concrete>) {
            NeedsSource();
        } else if constexpr (std::is_default_constructible_v<Concrete> && !std::is_abstract_v<Concrete>) {
            Source(
                [](Container& maker, const std::string&) {
                    auto made = std::make_shared<Concrete>();
                    maker.Inject(*made);
                    return detail::Owned<Concrete>(std::move(made));
                },
                true);
        } else {
            NeedsSource();
        }
    }

    void NeedsSource() {
        Source(
            [](Container&, const std::string& requester) -> BindingInstance {
                throw ResolveError("Cannot resolve " + TypeNames::Of<Concrete>() + " for " + requester +
                                   ": its binding says neither To<...>() nor From...() and it cannot be made "
                                   "as it is");
            },
            false);
    }

    Container& container_;
    Binding& binding_;
    bool madeByContainer_ = true;
};

template <typename First, typename... More>
BindingBuilder<First, First, More...> Container::Bind() {
    std::vector<BindingContract> contracts{BindingContract{typeid(First), &typeid(First), nullptr},
                                           BindingContract{typeid(More), &typeid(More), nullptr}...};
    Binding& binding = AddBinding(std::move(contracts));
    BindingBuilder<First, First, More...> builder(*this, binding);
    if constexpr ((std::is_base_of_v<More, First> && ...)) {
        builder.SetConcrete();
        builder.SetDefaultSource();
    } else {
        builder.NeedsSource();  // To<C>() names a class behind every contract
    }
    return builder;
}

template <typename T>
BindingBuilder<T, T> Container::BindInstance(T& instance) {
    auto builder = Bind<T>();
    builder.FromInstance(instance);
    return builder;
}

}  // namespace engine
