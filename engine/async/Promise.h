#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/PromiseCore.h"
#include "engine/async/PromiseRejections.h"

namespace engine {

template <typename T = void>
class Promise;
template <typename T>
class PromiseAwaiter;

namespace detail {

template <typename R>
struct PromiseOf {
    using type = Promise<R>;
};
template <typename U>
struct PromiseOf<Promise<U>> {
    using type = Promise<U>;
};

template <typename R>
struct IsPromise : std::false_type {};
template <typename U>
struct IsPromise<Promise<U>> : std::true_type {};

// Calls a resolve handler with the value, or with nothing when it takes none.
template <typename T, typename F>
decltype(auto) CallWithValue(F& fn, ValueCore<T>& core) {
    if constexpr (std::is_void_v<T>) {
        return fn();
    } else if constexpr (std::is_invocable_v<F&, const T&>) {
        return fn(*core.value);
    } else {
        return fn();
    }
}

template <typename T, typename F>
using ResolveResult =
    std::decay_t<decltype(CallWithValue<T>(std::declval<F&>(), std::declval<ValueCore<T>&>()))>;

// Calls a reject handler with the exception_ptr, or with the std::exception it
// holds (anything else passes the handler by and stays a rejection).
template <typename F>
decltype(auto) CallWithError(F& fn, const std::exception_ptr& error) {
    if constexpr (std::is_invocable_v<F&, const std::exception_ptr&>) {
        return fn(error);
    } else {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            return fn(e);
        }
    }
}

template <typename F>
using RejectResult =
    std::decay_t<decltype(CallWithError(std::declval<F&>(), std::declval<const std::exception_ptr&>()))>;

}  // namespace detail

// A value of type T (or, for Promise<>, just the fact of completion) that
// arrives later, or an exception instead. Copies are handles to the same
// promise. Everything runs on the main thread: resolving or rejecting runs the
// waiting callbacks at once, inside that call, and a callback attached to a
// settled promise runs at once too.
//
//   ShowScreen().Then([] { return LoadLevel(); }).Then([](int index) { ... }).Catch(log).Done();
//
// Then callbacks may return nothing, a value (the next promise carries it) or a
// promise (the next promise follows it). An exception thrown by a callback
// rejects the next promise. A rejection that reaches Done unhandled is reported
// through PromiseRejections::Unhandled, and so is one that nothing ever looked
// at: a dropped promise that rejects is reported when its last handle goes.
// Inside a frame task, `co_await promise` waits for it (engine/async/PromiseAwaiter.h).
template <typename T>
class [[nodiscard]] Promise {
  public:
    using ValueType = T;
    using Core = detail::ValueCore<T>;

    Promise() : core_(std::make_shared<Core>()) {}

    static Promise Resolved() requires std::is_void_v<T> {
        Promise p;
        p.Resolve();
        return p;
    }
    template <typename U = T>
    requires(!std::is_void_v<T>) static Promise Resolved(U&& value) {
        Promise p;
        p.Resolve(std::forward<U>(value));
        return p;
    }
    static Promise Rejected(std::exception_ptr error) {
        Promise p;
        p.Reject(std::move(error));
        return p;
    }
    template <typename E>
    requires std::is_base_of_v<std::exception, E>
    static Promise Rejected(E error) { return Rejected(std::make_exception_ptr(std::move(error))); }

    void Resolve() requires std::is_void_v<T> {
        core_->MarkResolved();
        PromiseCore::Drive(core_);
    }
    template <typename U = T>
    requires(!std::is_void_v<T>) void Resolve(U&& value) {
        core_->ExpectPending("resolve");
        core_->value.emplace(std::forward<U>(value));
        core_->MarkResolved();
        PromiseCore::Drive(core_);
    }
    void Reject(std::exception_ptr error) {
        core_->MarkRejected(std::move(error));
        PromiseCore::Drive(core_);
    }
    template <typename E>
    requires std::is_base_of_v<std::exception, E>
    void Reject(E error) { Reject(std::make_exception_ptr(std::move(error))); }

    // Asking for the state or the error counts as looking at a rejection: it is not reported then.
    PromiseState State() const { return core_->Observe(); }
    bool IsPending() const { return core_->State() == PromiseState::Pending; }
    bool IsResolved() const { return core_->State() == PromiseState::Resolved; }
    bool IsRejected() const { return core_->Observe() == PromiseState::Rejected; }
    const std::exception_ptr& Error() const {
        core_->Observe();
        return core_->Error();
    }
    uint64_t Id() const { return core_->Id(); }
    const std::string& Name() const { return core_->Name(); }
    // Names the promise in unhandled-rejection reports.
    Promise& WithName(std::string name) {
        core_->SetName(std::move(name));
        return *this;
    }
    // The value of a resolved promise; throws std::logic_error otherwise.
    template <typename U = T>
    requires(!std::is_void_v<U>) const U& Value() const {
        if (!IsResolved()) throw std::logic_error(core_->ToString() + " has no value: it is not resolved");
        return *core_->value;
    }

    bool operator==(const Promise& other) const { return core_ == other.core_; }

    // Runs `onResolved` once this resolves; a rejection passes to the result.
    template <typename OnResolved>
    auto Then(OnResolved onResolved) {
        using R = detail::ResolveResult<T, OnResolved>;
        using Next = typename detail::PromiseOf<R>::type;
        Next next;
        core_->AddContinuation([target = next.core_, fn = std::move(onResolved)](
                                   PromiseCore& settled) mutable -> std::shared_ptr<PromiseCore> {
            auto& self = static_cast<Core&>(settled);
            if (self.State() == PromiseState::Rejected) return Next::RejectWith(target, self.Error());
            return Next::SettleFrom(target,
                                    [&]() -> decltype(auto) { return detail::CallWithValue<T>(fn, self); });
        });
        return next;
    }

    // Runs `onResolved` or `onRejected`; both give the next promise the same kind
    // of result.
    template <typename OnResolved, typename OnRejected>
    auto Then(OnResolved onResolved, OnRejected onRejected) {
        using R = detail::ResolveResult<T, OnResolved>;
        using Next = typename detail::PromiseOf<R>::type;
        static_assert(std::is_same_v<detail::RejectResult<OnRejected>, R>,
                      "both Then callbacks must return the same type");
        Next next;
        core_->AddContinuation([target = next.core_, fn = std::move(onResolved), err = std::move(onRejected)](
                                   PromiseCore& settled) mutable -> std::shared_ptr<PromiseCore> {
            auto& self = static_cast<Core&>(settled);
            if (self.State() == PromiseState::Rejected) {
                return Next::SettleFrom(
                    target, [&]() -> decltype(auto) { return detail::CallWithError(err, self.Error()); });
            }
            return Next::SettleFrom(target,
                                    [&]() -> decltype(auto) { return detail::CallWithValue<T>(fn, self); });
        });
        return next;
    }

    // Handles a rejection. The handler takes the std::exception_ptr or a const
    // std::exception&, and returns nothing (the result is a Promise<>), a T, or a
    // promise to recover with. A resolution passes through.
    template <typename OnRejected>
    auto Catch(OnRejected onRejected) {
        using R = detail::RejectResult<OnRejected>;
        using Next = typename detail::PromiseOf<R>::type;
        using NextValue = typename Next::ValueType;
        static_assert(std::is_void_v<NextValue> || std::is_same_v<NextValue, T>,
                      "a Catch handler returns nothing or the promise's own value type");
        Next next;
        core_->AddContinuation([target = next.core_, fn = std::move(onRejected)](
                                   PromiseCore& settled) mutable -> std::shared_ptr<PromiseCore> {
            auto& self = static_cast<Core&>(settled);
            if (self.State() == PromiseState::Rejected) {
                return Next::SettleFrom(
                    target, [&]() -> decltype(auto) { return detail::CallWithError(fn, self.Error()); });
            }
            if constexpr (!std::is_void_v<NextValue>) target->value = self.value;
            target->MarkResolved();
            return target;
        });
        return next;
    }

    // Runs `fn` whatever the outcome, then passes the outcome on (or the
    // exception `fn` threw).
    template <typename Fn>
    Promise Finally(Fn fn) {
        Promise next;
        core_->AddContinuation([target = next.core_, fn = std::move(fn)](
                                   PromiseCore& settled) mutable -> std::shared_ptr<PromiseCore> {
            try {
                fn();
            } catch (...) {
                return RejectWith(target, std::current_exception());
            }
            return CopyOutcome(static_cast<Core&>(settled), target);
        });
        return next;
    }

    // Ends a chain: a rejection arriving here unhandled is reported once.
    void Done() {
        core_->AddContinuation([](PromiseCore& settled) -> std::shared_ptr<PromiseCore> {
            if (settled.State() == PromiseState::Rejected)
                PromiseRejections::Report(settled, settled.Error());
            return nullptr;
        });
    }
    template <typename OnResolved>
    void Done(OnResolved onResolved) {
        Then(std::move(onResolved)).Done();
    }
    template <typename OnResolved, typename OnRejected>
    void Done(OnResolved onResolved, OnRejected onRejected) {
        Then(std::move(onResolved), std::move(onRejected)).Done();
    }

    // Resolves once every promise has resolved (with their values in order, for
    // T), or rejects with the first rejection. An empty list resolves at once.
    static auto All(std::vector<Promise> promises) {
        using Result = std::conditional_t<std::is_void_v<T>, Promise<>, Promise<std::vector<T>>>;
        Result result;
        if (promises.empty()) {
            if constexpr (std::is_void_v<T>) {
                result.Resolve();
            } else {
                result.Resolve(std::vector<T>{});
            }
            return result;
        }
        // The gather keeps the values, not the inputs: each input's continuation holds the gather, so
        // a gather holding the inputs back would keep both alive forever when one input never settles.
        struct Gather {
            size_t remaining;
            std::conditional_t<std::is_void_v<T>, bool, std::vector<std::optional<T>>> values{};
            bool settled = false;
        };
        auto gather = std::make_shared<Gather>();
        gather->remaining = promises.size();
        if constexpr (!std::is_void_v<T>) gather->values.resize(promises.size());
        for (size_t i = 0; i < promises.size(); ++i) {
            promises[i].core_->AddContinuation(
                [gather, i, target = result.core_](PromiseCore& settled) -> std::shared_ptr<PromiseCore> {
                    if (gather->settled) return nullptr;
                    if (settled.State() == PromiseState::Rejected) {
                        gather->settled = true;
                        return Result::RejectWith(target, settled.Error());
                    }
                    if constexpr (std::is_void_v<T>) {
                        static_cast<void>(i);  // only value promises keep a result per slot
                    } else {
                        gather->values[i] = *static_cast<Core&>(settled).value;
                    }
                    if (--gather->remaining > 0) return nullptr;
                    gather->settled = true;
                    if constexpr (!std::is_void_v<T>) {
                        std::vector<T> values;
                        values.reserve(gather->values.size());
                        for (auto& value : gather->values) values.push_back(std::move(*value));
                        target->value.emplace(std::move(values));
                    }
                    target->MarkResolved();
                    return target;
                });
        }
        return result;
    }

    // Runs each step after the previous one's promise resolved; resolves after
    // the last, or rejects with the first rejection (later steps do not run).
    static Promise Sequence(std::vector<std::function<Promise()>> steps) requires std::is_void_v<T> {
        Promise chain = Resolved();
        for (auto& step : steps) chain = chain.Then(std::move(step));
        return chain;
    }

  private:
    template <typename U>
    friend class Promise;
    friend class PromiseAwaiter<T>;

    static std::shared_ptr<PromiseCore> RejectWith(const std::shared_ptr<Core>& target,
                                                   std::exception_ptr error) {
        target->MarkRejected(std::move(error));
        return target;
    }

    static std::shared_ptr<PromiseCore> CopyOutcome(Core& from, const std::shared_ptr<Core>& target) {
        if (from.State() == PromiseState::Rejected) return RejectWith(target, from.Error());
        if constexpr (!std::is_void_v<T>) target->value = from.value;
        target->MarkResolved();
        return target;
    }

    // Settles `target` with what `produce` gives: nothing, a value, or a promise
    // to follow; an exception rejects it.
    template <typename Produce>
    static std::shared_ptr<PromiseCore> SettleFrom(const std::shared_ptr<Core>& target, Produce&& produce) {
        using R = std::decay_t<decltype(produce())>;
        try {
            if constexpr (std::is_void_v<R>) {
                produce();
                target->MarkResolved();
                return target;
            } else if constexpr (detail::IsPromise<R>::value) {
                return Follow(produce(), target);
            } else {
                target->value.emplace(produce());
                target->MarkResolved();
                return target;
            }
        } catch (...) {
            return RejectWith(target, std::current_exception());
        }
    }

    // Makes `target` settle as `inner` does: at once when `inner` has settled,
    // otherwise when it does.
    static std::shared_ptr<PromiseCore> Follow(const Promise& inner, const std::shared_ptr<Core>& target) {
        if (!inner.core_->IsPending()) {
            inner.core_->Observe();
            return CopyOutcome(*inner.core_, target);
        }
        inner.core_->AddContinuation([target](PromiseCore& settled) -> std::shared_ptr<PromiseCore> {
            return CopyOutcome(static_cast<Core&>(settled), target);
        });
        return nullptr;
    }

    std::shared_ptr<Core> core_;
};

}  // namespace engine
