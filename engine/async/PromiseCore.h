#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class PromiseState { Pending, Resolved, Rejected };

// The part of a promise that does not depend on its value: state, error,
// continuations and a name for reports. Promise<T> is a handle to one of these.
//
// Settling runs the continuations at once, inside the settling call. A
// continuation that settles another promise (the next link of a Then chain)
// hands it back instead of settling it recursively, and Drive walks those links
// depth first with its own stack, so a chain of any length resolves in constant
// native stack depth and in the order plain recursion would give.
class PromiseCore : public std::enable_shared_from_this<PromiseCore> {
  public:
    // Runs on a settled promise; returns a promise it settled in turn (whose
    // continuations are still to run), or nullptr.
    using Continuation = std::function<std::shared_ptr<PromiseCore>(PromiseCore& settled)>;

    PromiseCore();
    virtual ~PromiseCore();
    PromiseCore(const PromiseCore&) = delete;
    PromiseCore& operator=(const PromiseCore&) = delete;

    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // "promise 12" or "promise 12 'Show main screen'", as reports name the sender.
    std::string ToString() const;

    PromiseState State() const { return state_; }
    // The state, noting that someone has looked at the outcome (see the destructor).
    PromiseState Observe() const {
        observed_ = true;
        return state_;
    }
    bool IsPending() const { return state_ == PromiseState::Pending; }
    const std::exception_ptr& Error() const { return error_; }

    // Settles the state without running continuations; throws std::logic_error
    // when the promise is already settled.
    void MarkResolved();
    // Throws std::logic_error naming `action` when the promise has settled.
    void ExpectPending(const char* action) const;
    void MarkRejected(std::exception_ptr error);
    // Runs the continuations of a settled promise and of every promise they settle.
    static void Drive(const std::shared_ptr<PromiseCore>& settled);
    // Queues a continuation, or runs it (and drives what it settles) at once when
    // this promise has already settled.
    void AddContinuation(Continuation continuation);

    // True the first time it is asked about a rejection: one report per rejection.
    bool TakeReport();

  private:
    void ReportDropped() noexcept;

    uint64_t id_;
    std::string name_;
    PromiseState state_ = PromiseState::Pending;
    std::exception_ptr error_;
    bool reported_ = false;
    // A continuation was attached or the outcome was read; a rejection nobody observed is
    // reported when the promise goes.
    mutable bool observed_ = false;
    std::vector<Continuation> continuations_;
};

namespace detail {

// A promise core with a value of type T.
template <typename T>
class ValueCore : public PromiseCore {
  public:
    std::optional<T> value;
};

template <>
class ValueCore<void> : public PromiseCore {};

}  // namespace detail

}  // namespace engine
