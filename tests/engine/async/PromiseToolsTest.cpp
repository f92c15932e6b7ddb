/*
 * Exercises the helpers that turn time, frames, physics steps, conditions and tweens into
 * promises. PromiseTools starts a wait at once, while engine::Promises takes a promise to wait for
 * first and starts its wait when that one resolves. Durations and tweens advance through the
 * fixture's TweenRunner, whereas frame and condition waits depend on a host component. The tests
 * step frames by hand at 60 per second and count how many pass.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/PromiseTools.h"
#include "engine/async/Promises.h"
#include "engine/async/TransformTweens.h"
#include "engine/async/TweenRunner.h"
#include "engine/async/Tweens.h"
#include "engine/core/Time.h"
#include "support/TestRuntime.h"

using engine::Promise;
using engine::PromiseTools;

namespace {

// Records what PromiseTools.WaitFixedUpdate gives from inside a physics step.
class FixedProbe : public engine::Component {
  public:
    Promise<> fromFixedStep;
    bool asked = false;
    bool resolvedInsideTheCall = false;
    void FixedUpdate() override {
        // Keeps the answer from the first physics step; later steps would otherwise replace the
        // promise the test inspects.
        if (asked) return;
        asked = true;
        fromFixedStep = engine::PromiseTools::WaitFixedUpdate(*this);
        resolvedInsideTheCall = fromFixedStep.IsResolved();
    }
};

struct PromiseWorld : testing::Test {
    testing_support::TestRuntime t;
    // Built on t.runtime, so it has to stay declared after t; it is then also destroyed before the
    // runtime.
    engine::TweenRunner runner{t.runtime};
    engine::Component& host = t.Create("Host").AddComponent<FixedProbe>();

    // The time scale is global state, and a test that lowers it would slow the ones after it.
    ~PromiseWorld() override { engine::Time::SetTimeScale(1.f); }
};

}  // namespace

TEST_F(PromiseWorld, DurationResolvesFromTheTweenUpdateNeverInsideTheCall) {
    struct Case {
        float duration;
        int framesUntilResolved;
    };
    // A quarter second at 60 frames per second is 15 frames. Zero and negative durations still
    // take one frame, so code that chains on the result runs later in either case.
    for (const Case c : {Case{0.f, 1}, Case{-1.f, 1}, Case{0.25f, 15}}) {
        SCOPED_TRACE(c.duration);
        Promise<> p = engine::PromiseTools::Duration(c.duration);
        EXPECT_TRUE(p.IsPending());
        int frames = 0;
        while (p.IsPending() && frames < 100) {
            t.Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilResolved);
    }
}

TEST_F(PromiseWorld, DurationOnScaledTimeSlowsWithTheGameUnscaledDoesNot) {
    engine::Time::SetTimeScale(0.5f);
    Promise<> scaled = engine::PromiseTools::Duration(0.5f);
    Promise<> unscaled = engine::PromiseTools::Duration(0.5f, false);
    // At half scale, 0.5 s of game time takes 60 frames, against 30 unscaled. The checks at 31 and
    // 62 frames leave a little room for rounding.
    t.Frames(31);
    EXPECT_TRUE(scaled.IsPending());
    EXPECT_TRUE(unscaled.IsResolved());
    t.Frames(31);
    EXPECT_TRUE(scaled.IsResolved());
}

TEST_F(PromiseWorld, WaitUntilResolvesAtOnceWhenTheConditionHoldsAndStartsNoTask) {
    Promise<> p = engine::PromiseTools::WaitUntil(host, [] { return true; });
    EXPECT_TRUE(p.IsResolved());
    EXPECT_EQ(t.runtime.Loop().TaskCount(), 0u);
}

TEST_F(PromiseWorld, WaitUntilChecksOncePerFrameAfterTheUpdates) {
    bool flag = false;
    int checks = 0;
    Promise<> p = engine::PromiseTools::WaitUntil(host, [&] {
        ++checks;
        return flag;
    });
    t.Frames(3);
    EXPECT_TRUE(p.IsPending());
    EXPECT_EQ(checks, 4);  // once in the call, then once per frame
    flag = true;
    t.Frame();
    EXPECT_TRUE(p.IsResolved());
}

TEST_F(PromiseWorld, WaitFramesCountsFrames) {
    struct Case {
        int frames;
        int resolvedAfter;  // frames stepped before it resolves; 0: during the call
    };
    for (const Case c : {Case{0, 0}, Case{-3, 0}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.frames);
        Promise<> p = engine::PromiseTools::WaitFrames(host, c.frames);
        int stepped = 0;
        while (p.IsPending() && stepped < 10) {
            t.Frame();
            ++stepped;
        }
        EXPECT_EQ(stepped, c.resolvedAfter);
    }
    Promise<> one = engine::PromiseTools::WaitFrame(host);
    EXPECT_TRUE(one.IsPending());
    t.Frame();
    EXPECT_TRUE(one.IsResolved());
}

TEST_F(PromiseWorld, TheTaskFormOfWaitFramesRunsOnAHostOfTheCallersChoice) {
    Promise<> p;
    // This overload takes the promise to settle and returns the task, leaving the caller to start
    // it on a component; p and the task refer to the same promise.
    host.StartTask(engine::PromiseTools::WaitFrames(p, 2));
    t.Frame();
    EXPECT_TRUE(p.IsPending());
    t.Frame();
    EXPECT_TRUE(p.IsResolved());
}

TEST_F(PromiseWorld, WaitFixedUpdateResolvesInsideAPhysicsStepOrOneFrameLater) {
    t.Frames(2);  // the first physics step falls in the second frame
    auto& probe = static_cast<FixedProbe&>(host);
    ASSERT_TRUE(probe.asked);
    EXPECT_TRUE(probe.resolvedInsideTheCall);
    Promise<> fromUpdate = engine::PromiseTools::WaitFixedUpdate(host);
    // Asked for outside a physics step, the wait cannot finish in the call and takes until the
    // next frame.
    EXPECT_TRUE(fromUpdate.IsPending());
    t.Frame();
    EXPECT_TRUE(fromUpdate.IsResolved());
}

TEST_F(PromiseWorld, AWaitWhoseHostIsDestroyedNeverSettles) {
    Promise<> p = engine::PromiseTools::WaitFrames(host, 2);
    t.runtime.Destroy(host.gameObject());
    t.Frames(5);
    EXPECT_TRUE(p.IsPending());
}

TEST_F(PromiseWorld, ChainedDurationOfZeroOrLessIsTheVeryPromiseGiven) {
    Promise<> given;
    // Equality here compares promise identity: with nothing to wait for, no new link is added.
    EXPECT_EQ(engine::Promises::Duration(given, 0.f), given);
    EXPECT_EQ(engine::Promises::Duration(given, -2.f), given);
}

TEST_F(PromiseWorld, ChainedDurationStartsItsIntervalWhenTheGivenPromiseResolves) {
    Promise<> given;
    Promise<> later = engine::Promises::Duration(given, 0.25f);
    t.Frames(30);
    EXPECT_TRUE(later.IsPending());
    given.Resolve();
    // The 30 frames before the resolve do not count. From it on, 14 frames are about 0.233 s,
    // short of 0.25 s, and 16 are about 0.267 s.
    t.Frames(14);
    EXPECT_TRUE(later.IsPending());
    t.Frames(2);
    EXPECT_TRUE(later.IsResolved());
}

TEST_F(PromiseWorld, ARejectionPassesThroughChainedWaitsAndStartsNoInterval) {
    Promise<> given;
    Promise<> later = engine::Promises::Duration(given, 0.25f);
    given.Reject(std::runtime_error("cancelled"));
    EXPECT_TRUE(later.IsRejected());
    EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(PromiseWorld, ChainedFrameWaitsAndConditionsStartAfterTheGivenPromise) {
    Promise<> given;
    bool flag = true;
    Promise<> frames = engine::Promises::WaitFrames(given, host, 2);
    Promise<> frame = engine::Promises::WaitFrame(given, host);
    Promise<> until = engine::Promises::WaitUntil(given, host, [&] { return flag; });
    // Three frames would satisfy the two-frame wait had it been started already.
    t.Frames(3);
    EXPECT_TRUE(frames.IsPending());
    EXPECT_TRUE(until.IsPending());
    given.Resolve();
    EXPECT_TRUE(until.IsResolved());  // the condition already held
    t.Frame();
    EXPECT_TRUE(frame.IsResolved());
    EXPECT_TRUE(frames.IsPending());
    t.Frame();
    EXPECT_TRUE(frames.IsResolved());
}

TEST_F(PromiseWorld, GetPromiseRunsTheEarlierCompletionCallbackFirst) {
    auto& target = t.Create("Target").transform();
    std::vector<std::string> order;
    engine::Tween tween = engine::TransformTweens::Move(target, {1, 0, 0}, 0.1f);
    tween.OnComplete([&] { order.push_back("earlier"); });
    // GetPromise adds its own completion step and runs the callback it found there first. The 0.1
    // s move needs 6 frames, so 7 are stepped.
    engine::Tweens::GetPromise(tween).Then([&] { order.push_back("promise"); }).Done();
    t.Frames(7);
    EXPECT_EQ(order, (std::vector<std::string>{"earlier", "promise"}));
}

TEST_F(PromiseWorld, ACompletionCallbackSetAfterGetPromiseReplacesItAndThePromiseNeverResolves) {
    auto& target = t.Create("Target").transform();
    engine::Tween tween = engine::TransformTweens::Move(target, {1, 0, 0}, 0.1f);
    Promise<> p = engine::Tweens::GetPromise(tween);
    bool replaced = false;
    // A tween holds one completion callback. This call discards the one that would have resolved
    // p, so callbacks have to be attached before asking for the promise.
    tween.OnComplete([&] { replaced = true; });
    t.Frames(7);
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(p.IsPending());
}

TEST_F(PromiseWorld, GetPromiseOfNoTweenThrows) {
    try {
        static_cast<void>(engine::Tweens::GetPromise(engine::Tween()));
        FAIL() << "expected an exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Tween is null");
    }
}
