/*
 * Tests coroutine tasks that co_await promises. Host offers small flows that log into its own
 * fields; a test starts one with StartTask, then settles the promise it waits on and looks at what
 * ran. Resumption happens inside the settling call rather than on a frame, so many checks need no
 * frame step at all. The last tests go the other way: TaskPromise::Start turns a task into a
 * promise that takes on the task's outcome.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/Promise.h"
#include "engine/async/PromiseAwaiter.h"
#include "engine/async/TaskPromise.h"
#include "support/TestRuntime.h"

using engine::Promise;

namespace {

class Host : public engine::Component {
  public:
    std::vector<std::string> steps;
    std::string caught;

    // Two hops of a flow, as a chain would run them.
    engine::Task TwoSteps(Promise<> first, Promise<int> second) {
        steps.push_back("start");
        co_await first;
        steps.push_back("after first");
        const int value = co_await second;
        steps.push_back("got " + std::to_string(value));
    }
    engine::Task CatchRejection(Promise<> failing) {
        try {
            co_await failing;
            steps.push_back("not reached");
        } catch (const std::exception& e) {
            caught = e.what();
        }
    }
    engine::Task AwaitOnly(Promise<> promise) {
        co_await promise;
        steps.push_back("resumed");
    }
    engine::Task Throws(Promise<> promise) {
        co_await promise;
        throw std::runtime_error("the gate is jammed");
    }
};

struct AwaitingTasks : ::testing::Test {
    // Declared before host, whose initialiser creates the object in this runtime; members
    // initialise in declaration order.
    testing_support::TestRuntime t;
    Host& host = t.Create("Host").AddComponent<Host>();
};

}  // namespace

TEST_F(AwaitingTasks, ResumeInsideTheSettlingCallInTheOrderAChainWould) {
    Promise<> first;
    Promise<int> second;
    // StartTask runs the flow up to its first unsettled await before returning, which is why
    // "start" is already logged on the next line.
    host.StartTask(host.TwoSteps(first, second));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"start"}));

    std::vector<std::string> seen;
    first.Then([&] { seen = host.steps; }).Done();
    first.Resolve();
    // The task ran before the callback attached after it, within Resolve itself.
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "after first"}));

    second.Resolve(7);
    EXPECT_EQ(host.steps.back(), "got 7");
    // The task is gone as soon as it finishes inside Resolve, with no frame stepped to clean it
    // up.
    EXPECT_EQ(t.runtime.Loop().TaskCount(), 0u);
}

TEST_F(AwaitingTasks, SettledPromisesGoOnWithoutWaitingForAFrame) {
    host.StartTask(host.TwoSteps(Promise<>::Resolved(), Promise<int>::Resolved(3)));
    EXPECT_EQ(host.steps, (std::vector<std::string>{"start", "after first", "got 3"}));
}

TEST_F(AwaitingTasks, ARejectionIsThrownAtTheAwait) {
    Promise<> failing;
    host.StartTask(host.CatchRejection(failing));
    failing.Reject(std::runtime_error("Screen Menu is still animating."));
    EXPECT_EQ(host.caught, "Screen Menu is still animating.");
    EXPECT_TRUE(host.steps.empty());

    // Here the promise is rejected before the task starts, so the throw, the catch and the
    // assignment to caught have all happened when StartTask returns.
    host.StartTask(host.CatchRejection(Promise<>::Rejected(std::runtime_error("at once"))));
    EXPECT_EQ(host.caught, "at once");
}

TEST_F(AwaitingTasks, AWaitingTaskIsNotResumedByTheFramePass) {
    Promise<> never;
    host.StartTask(host.AwaitOnly(never));
    // A task parked on a promise still counts as live but is skipped by the frame pass; resuming
    // it early would run the code after co_await on an unsettled promise.
    t.Frames(5);
    EXPECT_TRUE(host.steps.empty());
    EXPECT_EQ(t.runtime.Loop().TaskCount(), 1u);
}

TEST_F(AwaitingTasks, ATaskThatEndedWithItsHostIsNotResumedWhenThePromiseSettlesLater) {
    Promise<> late;
    host.StartTask(host.AwaitOnly(late));
    std::vector<std::string>* steps = &host.steps;
    host.StopAllTasks();
    late.Resolve();
    EXPECT_TRUE(steps->empty());

    Promise<> afterDestroy;
    auto& other = t.Create("Other").AddComponent<Host>();
    other.StartTask(other.AwaitOnly(afterDestroy));
    engine::Destroy(other.gameObject());
    t.Frame();
    afterDestroy.Resolve();  // nothing left to resume: must not touch the freed task
    EXPECT_EQ(t.runtime.Loop().TaskCount(), 0u);
}

TEST_F(AwaitingTasks, ATaskPromiseSettlesWithTheTasksOutcome) {
    Promise<> gate;
    Promise<> finished = engine::TaskPromise::Start(host, host.AwaitOnly(gate));
    EXPECT_TRUE(finished.IsPending());
    gate.Resolve();
    EXPECT_TRUE(finished.IsResolved());

    Promise<> jam;
    // An exception that escapes the task body becomes the promise's rejection with the same error
    // text; a rejection thrown at an await and not caught takes the same path below.
    Promise<> failed = engine::TaskPromise::Start(host, host.Throws(jam));
    jam.Resolve();
    ASSERT_TRUE(failed.IsRejected());
    EXPECT_EQ(engine::PromiseRejections::Describe(failed.Error()), "the gate is jammed");

    Promise<> refused;
    Promise<> rejectedAwait = engine::TaskPromise::Start(host, host.AwaitOnly(refused));
    refused.Reject(std::runtime_error("refused"));
    ASSERT_TRUE(rejectedAwait.IsRejected());
    EXPECT_EQ(engine::PromiseRejections::Describe(rejectedAwait.Error()), "refused");
}

TEST_F(AwaitingTasks, ATaskPromiseWhoseHostEndsStaysPending) {
    Promise<> gate;
    Promise<> finished = engine::TaskPromise::Start(host, host.AwaitOnly(gate));
    host.StopAllTasks();
    gate.Resolve();
    // Neither outcome is delivered once the host has stopped its tasks, so code chained on such a
    // promise simply does not run.
    EXPECT_TRUE(finished.IsPending());
}
