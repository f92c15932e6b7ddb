/*
 * Drives coroutine tasks on a component through a test runtime and checks when they start, resume
 * and stop. A test starts a coroutine of Host with StartTask, steps the runtime frame by frame,
 * and reads the counters and flags the coroutine leaves in the host. The table at the end repeats
 * one scenario for three ways of ending the host, where the task must leave the loop as well.
 */
#include <gtest/gtest.h>

#include "engine/scene/Task.h"
#include "support/TestRuntime.h"

namespace {

class Host : public engine::Component {
  public:
    int progress = 0;
    bool flag = false;
    bool finished = false;
    ~Host() override = default;

    // Never returns, so a task running it ends only from outside. The count rises before the wait,
    // which makes progress one more than the number of frames resumed.
    engine::Task CountFrames() {
        for (;;) {
            ++progress;
            co_await engine::NextFrame{};
        }
    }
    engine::Task WaitForFlag() {
        co_await engine::WaitUntil{[this] { return flag; }};
        finished = true;
    }
    engine::Task WaitSeconds(float s) {
        co_await engine::WaitForSeconds{s};
        finished = true;
    }
};

}  // namespace

TEST(Tasks, RunAtOnceUntilFirstWaitThenOncePerFrame) {
    testing_support::TestRuntime t;
    auto& host = t.Create().AddComponent<Host>();
    host.StartTask(host.CountFrames());
    // StartTask runs the body up to its first wait before it returns, hence 1 with no frame
    // stepped; three frames then give 4.
    EXPECT_EQ(host.progress, 1);
    t.Frames(3);
    EXPECT_EQ(host.progress, 4);
}

TEST(Tasks, WaitUntilResumesOnTheFirstFrameTheConditionHolds) {
    testing_support::TestRuntime t;
    auto& host = t.Create().AddComponent<Host>();
    host.StartTask(host.WaitForFlag());
    t.Frames(3);
    EXPECT_FALSE(host.finished);
    host.flag = true;
    t.Frame();
    EXPECT_TRUE(host.finished);
    // A task that has run to its end must also leave the loop's count.
    EXPECT_EQ(t.runtime.Loop().TaskCount(), 0u);
}

TEST(Tasks, WaitForSecondsUsesScaledTime) {
    testing_support::TestRuntime t;
    auto& host = t.Create().AddComponent<Host>();
    engine::Time::SetTimeScale(0.5f);
    // At half speed, 0.5 s of scaled time takes a full second of frames: 55 frames of 1/60 s give
    // 0.458 s, and 65 give about 0.542 s.
    host.StartTask(host.WaitSeconds(0.5f));
    t.Frames(55);  // 0.458 s of scaled time
    EXPECT_FALSE(host.finished);
    t.Frames(10);
    EXPECT_TRUE(host.finished);
}

struct EndCase {
    const char* name;
    void (*end)(testing_support::TestRuntime&, engine::GameObject&);
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class TaskEndsWithHost : public testing::TestWithParam<EndCase> {};

TEST_P(TaskEndsWithHost, NoMoreProgress) {
    testing_support::TestRuntime t;
    auto& go = t.Create();
    auto& host = go.AddComponent<Host>();
    // Two of the cases destroy the host, so after the end it is reached through this reference,
    // tested first, and no longer through `host`.
    engine::Ref<Host> ref(&host);
    host.StartTask(host.CountFrames());
    t.Frames(2);
    const int before = host.progress;
    GetParam().end(t, go);
    // Leaves time for a deferred destroy to happen, and for a surviving task to push progress past
    // the 3 it had reached.
    t.Frames(3);
    EXPECT_EQ(t.runtime.Loop().TaskCount(), 0u);
    if (ref) {
        EXPECT_EQ(ref->progress, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TaskEndsWithHost,
    testing::Values(EndCase{"deactivated", [](auto&, engine::GameObject& go) { go.SetActive(false); }},
                    EndCase{"destroyed", [](auto& t, engine::GameObject& go) { t.runtime.Destroy(go); }},
                    EndCase{"destroyed_now",
                            [](auto& t, engine::GameObject& go) { t.runtime.DestroyImmediate(go); }}),
    [](const auto& info) { return std::string(info.param.name); });
