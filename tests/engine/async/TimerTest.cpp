/*
 * Steps a timer through simulated frames and checks its clock, its promises and its finish event.
 * The fixture puts one timer in a test runtime and counts finish events. A test sets a duration,
 * calls Play for a promise and advances frames, since time passes for the timer through those
 * frames. Promise identity tells whether a later Play joined the current run or made a new
 * promise.
 */
#include <gtest/gtest.h>

#include "engine/async/Timer.h"
#include "engine/core/Time.h"
#include "support/TestRuntime.h"

using engine::Promise;
using engine::Timer;

namespace {

struct TimerWorld : testing::Test {
    testing_support::TestRuntime t;
    Timer& timer = t.Create("Timer").AddComponent<Timer>();
    int finishes = 0;

    TimerWorld() {
        timer.Finish.Subscribe([this] { ++finishes; });
    }
    // The time scale is static state, so a test that slows time must not leave it slowed for the
    // next one.
    ~TimerWorld() override { engine::Time::SetTimeScale(1.f); }
};

}  // namespace

TEST_F(TimerWorld, ARunCompletesOnTheFirstFrameThatReachesTheDuration) {
    timer.SetDuration(0.1f);  // 6 frames of 1/60 s make 0.1 s; the sixth may fall a hair short
    Promise<> run = timer.Play();
    t.Frames(5);
    EXPECT_TRUE(run.IsPending());
    EXPECT_TRUE(timer.IsPlaying());
    EXPECT_NEAR(timer.CurrentTime(), 5.f / 60.f, 1e-5f);
    t.Frames(2);
    EXPECT_TRUE(run.IsResolved());
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(timer.IsPlaying());
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 0.f);  // the overshoot is dropped
}

TEST_F(TimerWorld, PlayingTwiceDuringARunReturnsTheSamePromiseAndRestartsNothing) {
    timer.SetDuration(1.f);
    Promise<> first = timer.Play();
    t.Frames(10);
    Promise<> second = timer.Play();
    EXPECT_EQ(first, second);
    EXPECT_NEAR(timer.CurrentTime(), 10.f / 60.f, 1e-5f);
}

TEST_F(TimerWorld, AZeroDurationResolvesAndFinishesDuringPlay) {
    // A negative duration counts as zero: the run is over before Play returns, with no frame
    // needed.
    for (float duration : {0.f, -1.f}) {
        finishes = 0;
        timer.SetDuration(duration);
        Promise<> run = timer.Play();
        EXPECT_TRUE(run.IsResolved());
        EXPECT_EQ(finishes, 1);
        EXPECT_FALSE(timer.IsStarted());
    }
}

TEST_F(TimerWorld, StopLeavesTheRunsPromisePendingAndALaterPlayMakesANewOne) {
    timer.SetDuration(0.5f);
    Promise<> stopped = timer.Play();
    t.Frames(10);
    timer.Stop();
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 0.f);
    // Twice the full duration, so a run that had survived Stop would have finished by now.
    t.Frames(60);
    EXPECT_TRUE(stopped.IsPending());
    EXPECT_EQ(finishes, 0);
    Promise<> next = timer.Play();
    EXPECT_NE(next, stopped);
    // Half a second is 30 frames; the extra one absorbs rounding.
    t.Frames(31);
    EXPECT_TRUE(next.IsResolved());
    EXPECT_TRUE(stopped.IsPending());
}

TEST_F(TimerWorld, PauseAndResumeBeforeAnyPlayChangeNothing) {
    timer.SetDuration(0.5f);
    timer.Resume();
    EXPECT_FALSE(timer.IsPlaying());
    timer.Pause();
    t.Frames(5);
    EXPECT_FALSE(timer.IsStarted());
    EXPECT_FLOAT_EQ(timer.CurrentTime(), 0.f);
}

TEST_F(TimerWorld, PauseHoldsTheTimeAndPlayingFromPauseContinuesWithAFreshPromise) {
    timer.SetDuration(0.5f);
    Promise<> first = timer.Play();
    t.Frames(15);
    timer.Pause();
    EXPECT_TRUE(timer.IsStarted());
    t.Frames(60);
    EXPECT_NEAR(timer.CurrentTime(), 0.25f, 1e-5f);
    Promise<> second = timer.Play();
    EXPECT_NE(first, second);
    // The pause came 15 frames into 30, so 15 remain, plus one for rounding. A run restarted from
    // zero would still be pending here.
    t.Frames(16);
    EXPECT_TRUE(second.IsResolved());
    EXPECT_TRUE(first.IsPending());
    EXPECT_EQ(finishes, 1);
}

TEST_F(TimerWorld, ResumeContinuesTheSameRun) {
    timer.SetDuration(0.5f);
    Promise<> run = timer.Play();
    t.Frames(15);
    timer.Pause();
    t.Frames(10);
    timer.Resume();
    t.Frames(16);
    EXPECT_TRUE(run.IsResolved());
}

TEST_F(TimerWorld, ScaledTimersRunSlowerInSlowMotionUnscaledOnesDoNot) {
    struct Case {
        bool scaled;
        bool doneAfterHalfASecond;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        timer.SetScaledTime(c.scaled);
        timer.SetDuration(0.5f);
        engine::Time::SetTimeScale(0.25f);
        Promise<> run = timer.Play();
        // At a quarter of the speed, 31 frames give a scaled timer about 0.13 s of its 0.5 s,
        // while an unscaled one gets about 0.52 s.
        t.Frames(31);
        EXPECT_EQ(run.IsResolved(), c.doneAfterHalfASecond) << "scaled " << c.scaled;
        // The scaled run is still going here, and without this the next case's Play would return
        // its promise.
        timer.Stop();
    }
}
