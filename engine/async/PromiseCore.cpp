#include "engine/async/PromiseCore.h"

#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/async/PromiseRejections.h"

namespace engine {

namespace {
uint64_t nextPromiseId = 1;
// While a chain is being torn down: the continuation lists still to destroy.
std::vector<std::vector<PromiseCore::Continuation>>* teardown = nullptr;
}  // namespace

PromiseCore::PromiseCore() : id_(nextPromiseId++) {}

PromiseCore::~PromiseCore() {
    if (state_ == PromiseState::Rejected && !observed_) ReportDropped();
    if (continuations_.empty()) return;
    // Continuations own the promises after this one; destroying them in place
    // would recurse once per link of a long pending chain. Queue them instead.
    if (teardown) {
        teardown->push_back(std::move(continuations_));
        return;
    }
    std::vector<std::vector<Continuation>> queue;
    teardown = &queue;
    queue.push_back(std::move(continuations_));
    while (!queue.empty()) {
        auto batch = std::move(queue.back());
        queue.pop_back();
        batch.clear();
    }
    teardown = nullptr;
}

void PromiseCore::ReportDropped() noexcept {
    try {
        PromiseRejections::Report(*this, error_);
    } catch (...) {
        // A report handler that throws while a promise goes cannot be allowed to end the game.
    }
}

std::string PromiseCore::ToString() const {
    std::string text = "promise " + std::to_string(id_);
    if (!name_.empty()) text += " '" + name_ + "'";
    return text;
}

void PromiseCore::ExpectPending(const char* action) const {
    if (state_ == PromiseState::Pending) return;
    throw std::logic_error("cannot " + std::string(action) + " " + ToString() + ": it is already " +
                           (state_ == PromiseState::Resolved ? "resolved" : "rejected"));
}

void PromiseCore::MarkResolved() {
    ExpectPending("resolve");
    state_ = PromiseState::Resolved;
}

void PromiseCore::MarkRejected(std::exception_ptr error) {
    ExpectPending("reject");
    state_ = PromiseState::Rejected;
    error_ = error ? std::move(error)
                   : std::make_exception_ptr(std::runtime_error("promise rejected without an exception"));
}

bool PromiseCore::TakeReport() {
    return !std::exchange(reported_, true);
}

void PromiseCore::AddContinuation(Continuation continuation) {
    observed_ = true;
    if (state_ == PromiseState::Pending) {
        continuations_.push_back(std::move(continuation));
        return;
    }
    // Keep this promise alive while its continuation runs.
    const auto self = shared_from_this();
    if (auto next = continuation(*self)) Drive(next);
}

void PromiseCore::Drive(const std::shared_ptr<PromiseCore>& settled) {
    if (settled->continuations_.empty()) return;
    struct Frame {
        std::shared_ptr<PromiseCore> core;
        std::vector<Continuation> pending;
        size_t next = 0;
    };
    // Promises settle every frame (tweens and timers with a promise): each level of nested settling
    // keeps the list of its walk, so settling allocates nothing once a level has been used. A deque
    // keeps an outer level's list in place while an inner settle adds a level.
    thread_local std::deque<std::vector<Frame>> walks;
    thread_local size_t depth = 0;
    if (walks.size() == depth) walks.emplace_back();
    std::vector<Frame>& stack = walks[depth];
    struct Level {
        size_t& depth;
        std::vector<Frame>& stack;
        ~Level() {
            stack.clear();
            --depth;
        }
    } level{++depth, stack};
    stack.push_back({settled, std::exchange(settled->continuations_, {})});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.pending.size()) {
            stack.pop_back();
            continue;
        }
        const Continuation continuation = std::move(top.pending[top.next++]);
        const std::shared_ptr<PromiseCore> core = top.core;
        // A frame with nothing left goes before its last continuation runs, so a
        // long linear chain keeps this stack one frame deep.
        if (top.next == top.pending.size()) stack.pop_back();
        if (auto next = continuation(*core)) stack.push_back({next, std::exchange(next->continuations_, {})});
    }
}

}  // namespace engine
