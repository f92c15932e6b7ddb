/*
 * Pins down the behaviour of engine::Promise: settling runs the attached callbacks synchronously,
 * and Then, Catch and Finally return new promises that carry the outcome on. Rejections that
 * nobody handles go to the shared PromiseRejections::Unhandled() event, which RejectionLog records
 * for the length of a test. Create the log before the promise under test, since it only sees
 * reports made while it is subscribed. The final tests cover gathering, sequencing and chains of
 * 100000 links, where one level of recursion per link could exhaust the stack.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/Promise.h"
#include "engine/async/PromiseRejections.h"

using engine::Promise;
using engine::PromiseCore;
using engine::PromiseRejections;

namespace {

// Collects unhandled-rejection reports for one test.
class RejectionLog {
  public:
    // The handler captures this, so the destructor has to unsubscribe before the vectors go away;
    // otherwise a later rejection in another test would write into a dead object.
    RejectionLog() {
        token_ = PromiseRejections::Unhandled().Subscribe(
            [this](const PromiseCore& sender, const std::exception_ptr& error) {
                senders.push_back(sender.Id());
                messages.push_back(PromiseRejections::Describe(error));
            });
    }
    ~RejectionLog() { PromiseRejections::Unhandled().Unsubscribe(token_); }

    std::vector<uint64_t> senders;
    std::vector<std::string> messages;

  private:
    engine::Event<const PromiseCore&, const std::exception_ptr&>::Token token_;
};

}  // namespace

TEST(Promises, ResolvingRunsThenCallbacksInsideTheResolveCall) {
    Promise<> p;
    std::vector<int> order;
    p.Then([&] { order.push_back(1); }).Done();
    p.Then([&] { order.push_back(2); }).Done();
    order.push_back(0);
    p.Resolve();
    order.push_back(3);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Promises, ThenOnASettledPromiseRunsAtOnce) {
    auto p = Promise<int>::Resolved(7);
    int seen = 0;
    p.Then([&](int v) { seen = v; }).Done();
    EXPECT_EQ(seen, 7);
}

TEST(Promises, NestedChainsRunDepthFirstAsPlainCallsWould) {
    Promise<> root;
    std::vector<std::string> order;
    root.Then([&] { order.push_back("a"); }).Then([&] { order.push_back("a2"); }).Done();
    root.Then([&] { order.push_back("b"); }).Done();
    root.Resolve();
    // "a2" hangs on the promise returned by the first Then, and it runs as soon as that callback
    // finishes, ahead of the sibling "b" that was attached to root.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a2", "b"}));
}

TEST(Promises, ValuesFlowThroughThenCallbacksThatReturnValuesOrPromises) {
    Promise<int> source;
    Promise<std::string> later;
    std::string result;
    source.Then([](int v) { return v * 2; })
        .Then([&](int v) {
            EXPECT_EQ(v, 42);
            return later;
        })
        .Then([&](const std::string& s) { result = s; })
        .Done();
    // 21 is doubled to 42, and the second callback then returns a promise that is still pending.
    // The promise made by that Then follows it, so the last callback runs only when later settles.
    source.Resolve(21);
    EXPECT_TRUE(result.empty());  // waits for `later`
    later.Resolve("done");
    EXPECT_EQ(result, "done");
}

TEST(Promises, AThrowingCallbackRejectsTheNextPromiseAndCatchSeesIt) {
    auto p = Promise<>::Resolved();
    std::string caught;
    bool skipped = true;
    // The error passes over the middle Then without calling it, so skipped keeps its initial true,
    // and the Catch behind it receives the same error.
    p.Then([] { throw std::runtime_error("boom"); })
        .Then([&] { skipped = false; })
        .Catch([&](const std::exception& e) { caught = e.what(); })
        .Done();
    EXPECT_EQ(caught, "boom");
    EXPECT_TRUE(skipped);
}

TEST(Promises, CatchCanRecoverWithAValue) {
    auto p = Promise<int>::Rejected(std::runtime_error("no"));
    int value = 0;
    p.Catch([](const std::exception_ptr&) { return 5; }).Then([&](int v) { value = v; }).Done();
    EXPECT_EQ(value, 5);
}

TEST(Promises, FinallyRunsOnBothOutcomesAndPassesTheOutcomeOn) {
    struct Case {
        bool reject;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        Promise<int> p;
        int finallyRuns = 0;
        int value = 0;
        bool caught = false;
        p.Finally([&] { ++finallyRuns; })
            .Then([&](int v) { value = v; })
            .Catch([&](const std::exception_ptr&) { caught = true; })
            .Done();
        if (c.reject) {
            p.Reject(std::runtime_error("x"));
        } else {
            p.Resolve(3);
        }
        EXPECT_EQ(finallyRuns, 1);
        EXPECT_EQ(value, c.reject ? 0 : 3);
        EXPECT_EQ(caught, c.reject);
    }
}

TEST(Promises, TwoArgumentThenHandlesEitherOutcome) {
    auto p = Promise<>::Rejected(std::logic_error("bad"));
    std::string route;
    p.Then([&] { route = "resolved"; },
           [&](const std::exception& e) { route = std::string("rejected: ") + e.what(); })
        .Done();
    EXPECT_EQ(route, "rejected: bad");
}

TEST(Promises, SettlingTwiceIsAnError) {
    Promise<int> p;
    p.Resolve(1);
    EXPECT_THROW(p.Resolve(2), std::logic_error);
    EXPECT_THROW(p.Reject(std::runtime_error("late")), std::logic_error);
    EXPECT_EQ(p.Value(), 1);
}

TEST(Promises, AnUnhandledRejectionReachingDoneIsReportedOnceWithItsSender) {
    RejectionLog log;
    Promise<> p;
    // When p rejects, tail inherits the error because its callback takes no rejection. Done is
    // called on tail, so the report carries tail's id and not p's.
    auto tail = p.Then([] {});
    tail.Done();
    tail.Done();  // a second Done on the same rejection does not report it again
    p.Reject(std::runtime_error("lost"));
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "lost");
    EXPECT_EQ(log.senders[0], tail.Id());
}

TEST(Promises, HandledRejectionsAreNotReported) {
    RejectionLog log;
    Promise<>::Rejected(std::runtime_error("handled")).Catch([](const std::exception_ptr&) {}).Done();
    Promise<> looked = Promise<>::Rejected(std::runtime_error("looked at"));
    EXPECT_TRUE(looked.IsRejected());
    Promise<>::Resolved().Then([] { throw std::runtime_error("in done"); }).Done();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "in done");
}

// A screen refusing a toggle hands back a rejected promise; a caller that drops it must not lose
// the failure.
TEST(Promises, ADroppedPromiseThatRejectsIsReportedWhenItsLastHandleGoes) {
    RejectionLog log;
    uint64_t tailId = 0;
    {
        // The rejected temporary is followed by tail and is therefore not reported itself; the
        // report comes from tail, the end of the chain, when the block closes.
        auto tail = Promise<>::Rejected(std::runtime_error("dropped chain")).Then([] {});
        tailId = tail.Id();
    }
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "dropped chain");
    EXPECT_EQ(log.senders[0], tailId);

    Promise<> later;
    {
        // This promise stays linked to later after its handle goes. It can be reported only once
        // its outcome is known, which is when later rejects.
        Promise<> dropped = later.Then([] {});
        (void)dropped;
    }
    EXPECT_EQ(log.messages.size(), 1u) << "a pending promise is not reported";
    later.Reject(std::runtime_error("rejected after the drop"));
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[1], "rejected after the drop");

    { (void)Promise<>::Resolved(); }
    {
        (void)Promise<>::Rejected(std::runtime_error("followed"))
            .Then([] {})
            .Catch([](const std::exception&) {});
    }
    {
        (void)Promise<>::Resolved()
            .Then([] { return Promise<>::Rejected(std::runtime_error("inner")); })
            .Done();
    }
    // Of the three blocks above only the last adds a report: a resolved promise has nothing to
    // report, the second chain ends in a Catch, and the inner rejection is passed to the promise
    // that Done was called on.
    ASSERT_EQ(log.messages.size(), 3u) << "followed promises count as handled by their follower";
    EXPECT_EQ(log.messages[2], "inner");
}

TEST(Promises, DoneWithACallbackReportsWhatTheCallbackThrows) {
    RejectionLog log;
    Promise<>::Resolved().Done([] { throw std::runtime_error("from done"); });
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "from done");
}

TEST(Promises, AllWaitsForEveryPromiseAndKeepsTheOrder) {
    std::vector<Promise<int>> parts(3);
    std::vector<int> values;
    Promise<int>::All(parts).Then([&](const std::vector<int>& v) { values = v; }).Done();
    parts[2].Resolve(30);
    parts[0].Resolve(10);
    // Two of three are in, yet nothing is delivered; the result is then ordered by position in
    // parts, not by the settling order 30, 10, 20.
    EXPECT_TRUE(values.empty());
    parts[1].Resolve(20);
    EXPECT_EQ(values, (std::vector<int>{10, 20, 30}));
}

TEST(Promises, AllRejectsWithTheFirstRejectionAndResolvesAtOnceWhenEmpty) {
    std::vector<Promise<>> parts(2);
    auto all = Promise<>::All(parts);
    parts[1].Reject(std::runtime_error("first"));
    // The gathered promise has already been rejected here, and a second rejection must be ignored
    // rather than trip the rule that settling twice throws.
    parts[0].Reject(std::runtime_error("second"));
    ASSERT_TRUE(all.IsRejected());
    EXPECT_EQ(PromiseRejections::Describe(all.Error()), "first");
    EXPECT_TRUE(Promise<>::All({}).IsResolved());
}

TEST(Promises, AllOverAPromiseThatNeverSettlesIsFreedWithIt) {
    auto value = std::make_shared<int>(7);
    const std::weak_ptr<int> watch = value;
    {
        std::vector<Promise<std::shared_ptr<int>>> parts(2);
        auto all = Promise<std::shared_ptr<int>>::All(parts);
        // Moving value in leaves the promise's side holding the only reference. parts[1] never
        // settles, so watch expires only if dropping the handles also frees what All set up.
        parts[0].Resolve(std::move(value));
    }
    EXPECT_TRUE(watch.expired()) << "the gathering and its inputs keep each other alive";
}

TEST(Promises, SequenceStartsEachStepAfterThePreviousResolved) {
    std::vector<Promise<>> gates(3);
    std::vector<int> started;
    std::vector<std::function<Promise<>()>> steps;
    for (int i = 0; i < 3; ++i) {
        // i is captured by value because the step runs after the loop variable has changed or
        // gone; gates and started outlive the steps and go by reference.
        steps.push_back([&, i] {
            started.push_back(i);
            return gates[static_cast<size_t>(i)];
        });
    }
    auto all = Promise<>::Sequence(steps);
    EXPECT_EQ(started, (std::vector<int>{0}));
    gates[0].Resolve();
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
    gates[1].Reject(std::runtime_error("stop"));
    EXPECT_EQ(started, (std::vector<int>{0, 1}));
    EXPECT_TRUE(all.IsRejected());
}

TEST(Promises, AHundredThousandThensResolveWithoutGrowingTheStack) {
    struct Case {
        const char* name;
        bool attachBeforeResolve;
        bool returnPromises;
    };
    for (const Case c : {Case{"pending, plain", true, false}, Case{"pending, promises", true, true},
                         Case{"resolved, plain", false, false}, Case{"resolved, promises", false, true}}) {
        SCOPED_TRACE(c.name);
        Promise<> root;
        if (!c.attachBeforeResolve) root.Resolve();
        int count = 0;
        Promise<> tail = root;
        for (int i = 0; i < 100000; ++i) {
            if (c.returnPromises) {
                tail = tail.Then([&count] {
                    ++count;
                    return Promise<>::Resolved();
                });
            } else {
                tail = tail.Then([&count] { ++count; });
            }
        }
        // In the pending cases this one call has to work through the whole chain; in the resolved
        // cases each Then above ran its callback straight away.
        if (c.attachBeforeResolve) root.Resolve();
        EXPECT_EQ(count, 100000);
        EXPECT_TRUE(tail.IsResolved());
    }
}

TEST(Promises, DroppingALongPendingChainDoesNotGrowTheStack) {
    int count = 0;
    {
        Promise<> root;
        Promise<> tail = root;
        // Only the chain itself keeps the intermediate promises alive. Closing the block frees all
        // 100000 links at once, and destroying them by nested destructor calls would go just as
        // deep.
        for (int i = 0; i < 100000; ++i) tail = tail.Then([&count] { ++count; });
    }
    EXPECT_EQ(count, 0);
}
