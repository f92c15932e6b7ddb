#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/di/TypeNames.h"

namespace engine {

// Named game events as plain classes carrying their payload, delivered at once
// to their subscribers, in subscription order, inside the firing call.
//
//   bus.Declare<LevelFinishedSignal>().OptionalSubscriber();
//   auto token = bus.Subscribe<LevelFinishedSignal>([](LevelFinishedSignal& s) { ... });
//   bus.Fire(LevelFinishedSignal{level, true});   // SignalError if undeclared in reach
//   bus.TryFire(LevelStartSignal{});              // silently nothing if undeclared
//
// A bus with a parent (a level's bus under the main scene's) handles the
// signals it declared itself and forwards everything else, subscriptions and
// fires alike, to its parent; its forwarded subscriptions end with it. Firing
// a declared signal that nobody listens to is fine for a declaration marked
// OptionalSubscriber and a logged warning otherwise.
class SignalBus : public std::enable_shared_from_this<SignalBus> {
  public:
    using Token = uint64_t;

    class Declaration {
      public:
        Declaration& OptionalSubscriber() {
            subscriberOptional_ = true;
            return *this;
        }
        bool IsSubscriberOptional() const { return subscriberOptional_; }

      private:
        friend class SignalBus;
        struct Subscription {
            Token token;
            std::shared_ptr<std::function<void(void*)>> handler;
        };
        std::string name;
        bool subscriberOptional_ = false;
        std::vector<Subscription> subscriptions;
    };

    explicit SignalBus(std::string name = "signal bus", std::shared_ptr<SignalBus> parent = nullptr);
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    const std::string& Name() const { return name_; }

    template <typename S>
    Declaration& Declare() {
        return DeclareRaw(typeid(S), TypeNames::Of<S>());
    }
    // Declared here or by a parent.
    template <typename S>
    bool IsDeclared() const {
        return FindOwner(typeid(S)) != nullptr;
    }

    // `handler` takes the signal (S&) or nothing.
    template <typename S, typename Handler>
    Token Subscribe(Handler handler) {
        std::function<void(void*)> erased;
        if constexpr (std::is_invocable_v<Handler&, S&>) {
            erased = [h = std::move(handler)](void* s) mutable { h(*static_cast<S*>(s)); };
        } else {
            static_assert(std::is_invocable_v<Handler&>, "a signal handler takes the signal (S&) or nothing");
            erased = [h = std::move(handler)](void*) mutable { h(); };
        }
        return SubscribeRaw(typeid(S), TypeNames::Of<S>(), std::move(erased));
    }
    // Ends a subscription made through this bus; false when it was not one.
    bool Unsubscribe(Token token);

    template <typename S>
    void Fire(S signal = S{}) {
        FireRaw(
            typeid(S), &signal, [] { return TypeNames::Of<S>(); }, true);
    }
    // Returns whether the signal was declared in reach (and so delivered).
    template <typename S>
    bool TryFire(S signal = S{}) {
        return FireRaw(
            typeid(S), &signal, [] { return TypeNames::Of<S>(); }, false);
    }

    // Subscribers of S where it is declared.
    template <typename S>
    size_t SubscriberCount() const {
        const SignalBus* owner = FindOwner(typeid(S));
        return owner ? owner->declarations_.at(typeid(S)).subscriptions.size() : 0;
    }

  private:
    Declaration& DeclareRaw(const std::type_info& type, std::string name);
    Token SubscribeRaw(const std::type_info& type, const std::string& name,
                       std::function<void(void*)> handler);
    bool FireRaw(const std::type_info& type, void* signal, const std::function<std::string()>& name,
                 bool required);
    const SignalBus* FindOwner(const std::type_info& type) const;
    bool RemoveLocal(Token token);

    std::string name_;
    std::weak_ptr<SignalBus> parent_;
    std::unordered_map<std::type_index, Declaration> declarations_;
    std::unordered_map<Token, Token> forwarded_;  // our token -> the parent's
    Token lastToken_ = 0;
};

}  // namespace engine
