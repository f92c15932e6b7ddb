/*
 * Plays tweens frame by frame and checks the values they write, the callbacks they fire and when
 * they die. Creating a tween hands it to the active runner, which advances it as the runtime's
 * frames pass; the returned handle serves for setup and control and may be dropped. Most tests
 * animate the fixture's single float through a getter and a setter, while the transform tests
 * animate scene objects. The last test leaves the runner out and expects an error instead of
 * motion.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/TransformTweens.h"
#include "engine/async/Tween.h"
#include "engine/async/TweenRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/TestRuntime.h"

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::UpdateMode;

namespace {

// A runtime with a tween runner; frames of 1/60 s (0.2 s is 12 frames).
struct TweenWorld : testing::Test {
    testing_support::TestRuntime t;
    // Declared after the runtime it is built from, so it is constructed second and destroyed
    // first.
    engine::TweenRunner runner{t.runtime};
    float value = 0.f;

    // The time scale outlives the fixture, and two of the tests below leave it changed.
    ~TweenWorld() override { engine::Time::SetTimeScale(1.f); }

    // The lambdas hold the fixture's pointer and work on its value, so a second tween made here
    // competes with the first for the same float.
    Tween ValueTo(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Adding a half before the cast rounds to the nearest frame; a product of 11.9999 would
    // otherwise be cut to 11 frames.
    void Seconds(float seconds) { t.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

}  // namespace

TEST_F(TweenWorld, ATweenMovesFromTheValueAtItsStartToItsEndAlongItsEase) {
    value = 2.f;
    ValueTo(4.f, 1.f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_NEAR(value, 3.f, 1e-4f);
    Seconds(0.5f);
    // The last step lands on the end value itself, with no rounding left over from adding up
    // frames.
    EXPECT_FLOAT_EQ(value, 4.f);
    EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(TweenWorld, TheDefaultEaseIsOutQuad) {
    ValueTo(1.f, 1.f);
    Seconds(0.5f);
    // Ease-out quad is 1 - (1 - t)^2, so at half time it gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(TweenWorld, CreatingATweenDoesNotMoveAnythingUntilTheRunnerUpdates) {
    bool completed = false;
    // Even a zero duration waits for the runner's update, which leaves time to attach callbacks
    // after creation.
    ValueTo(1.f, 0.f).OnComplete([&] { completed = true; });
    EXPECT_FALSE(completed);
    t.Frame();
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(value, 1.f);
}

TEST_F(TweenWorld, ADelayHoldsTheStartAndTheStartValueIsReadWhenTheDelayEnds) {
    ValueTo(10.f, 1.f).SetDelay(0.5f).SetEase(Ease::Linear);
    Seconds(0.25f);
    value = 5.f;  // moved by someone else during the delay
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 5.f);
    Seconds(0.5f);
    // Half of the way from 5 to 10. Had the start been read at creation, the tween would run from
    // 0 and be at 5 here.
    EXPECT_NEAR(value, 7.5f, 1e-3f);
}

TEST_F(TweenWorld, FromToWritesTheStartAtOnce) {
    value = 9.f;
    // The getter's 9 plays no part in the start; 0 is written before any frame runs.
    Tween::FromTo([this] { return value; }, [this](float v) { value = v; }, 0.f, 1.f, 1.f);
    EXPECT_FLOAT_EQ(value, 0.f);
}

TEST_F(TweenWorld, LoopsRestartOrGoBackAndForth) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float after;     // seconds played
        float expected;  // value (linear 0 -> 1 in 1 s)
        bool active;
    };
    // Each loop lasts 1 s, so 1.25 s is a quarter into the second loop: 0.25 when restarting, 1 -
    // 0.25 = 0.75 when yoyo is coming back. After 10.25 s ten legs are done and the eleventh runs
    // forward again, giving 0.25. A loop count of -1 has no end.
    const Case cases[] = {
        {"restart mid second loop", 2, LoopType::Restart, 1.25f, 0.25f, true},
        {"restart finished", 2, LoopType::Restart, 2.5f, 1.f, false},
        {"yoyo on the way back", 2, LoopType::Yoyo, 1.25f, 0.75f, true},
        {"yoyo even loops end at the start", 2, LoopType::Yoyo, 2.5f, 0.f, false},
        {"yoyo odd loops end at the end", 3, LoopType::Yoyo, 3.5f, 1.f, false},
        {"endless yoyo keeps going", -1, LoopType::Yoyo, 10.25f, 0.25f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.f;
        Tween tween = ValueTo(1.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Seconds(c.after);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        EXPECT_EQ(tween.IsActive(), c.active);
        // Some cases are still active here, and a surviving tween would go on writing the value
        // during the next case.
        tween.Kill();
    }
}

TEST_F(TweenWorld, KillStopsWhereItIsWhileCompleteJumpsToTheEnd) {
    struct Case {
        const char* name;
        void (*stop)(Tween&);
        float expected;
        std::vector<std::string> callbacks;
    };
    const Case cases[] = {
        {"kill", [](Tween& tw) { tw.Kill(); }, 0.5f, {"kill"}},
        {"kill completing", [](Tween& tw) { tw.Kill(true); }, 1.f, {"update", "complete", "kill"}},
        {"complete", [](Tween& tw) { tw.Complete(); }, 1.f, {"update", "complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value = 0.f;
        std::vector<std::string> calls;
        Tween tween = ValueTo(1.f, 1.f).SetEase(Ease::Linear);
        Seconds(0.5f);
        // Attached at the halfway point, so updates from the first half are not recorded and the
        // lists hold just what the stop itself caused.
        tween.OnUpdate([&] { calls.push_back("update"); })
            .OnComplete([&] { calls.push_back("complete"); })
            .OnKill([&] { calls.push_back("kill"); });
        c.stop(tween);
        EXPECT_NEAR(value, c.expected, 1e-3f);
        EXPECT_EQ(calls, c.callbacks);
        EXPECT_FALSE(tween.IsActive());
        calls.clear();
        tween.Kill(true);  // a dead tween ignores further control
        t.Frame();
        EXPECT_TRUE(calls.empty());
    }
}

TEST_F(TweenWorld, CompletingBeforeTheFirstUpdateStillEndsAtTheEndValue) {
    value = 3.f;
    Tween tween = ValueTo(8.f, 1.f);
    // No frame has run, so the tween must reach its end without ever having been advanced. The
    // handle still reports completion afterwards.
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 8.f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenWorld, CallbacksRunInOrderAndAnEmptyHandleIsHarmless) {
    std::vector<std::string> calls;
    ValueTo(1.f, 2.f / 60.f)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    // The tween lasts two frames, hence two updates, with the completion following the second one
    // in the same frame. The third frame would expose any callback that came after the kill.
    t.Frames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "complete", "kill"}));
    // A default-made handle refers to no tween, yet its setters can still be chained.
    Tween none;
    none.Kill(true);
    none.SetEase(Ease::InQuad).Complete();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenWorld, ScaledTweensFollowTheTimeScaleUnscaledOnesDoNot) {
    float scaled = 0.f;
    float unscaled = 0.f;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.f, 1.f).SetEase(Ease::Linear);
    Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetUnscaled(true);
    engine::Time::SetTimeScale(0.5f);
    // 30 frames are 0.5 s of real time and, at half speed, 0.25 s of scaled time.
    Seconds(0.5f);
    EXPECT_NEAR(scaled, 0.25f, 1e-3f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
}

TEST_F(TweenWorld, FixedTweensAdvanceInPhysicsStepsOnly) {
    std::vector<bool> inFixedStep;
    ValueTo(1.f, 1.f).SetUpdate(UpdateMode::Fixed).SetEase(Ease::Linear).OnUpdate([&] {
        inFixedStep.push_back(engine::Time::InFixedTimeStep());
    });
    t.Frames(30, 1.0 / 30.0);  // 1 s of frames of 1/30 s: 50 steps of 0.02 s
    EXPECT_FLOAT_EQ(value, 1.f);
    EXPECT_EQ(inFixedStep.size(), 50u);
    // No update saw the fixed-step flag off, so none came from the ordinary frame pass.
    EXPECT_EQ(std::count(inFixedStep.begin(), inFixedStep.end(), false), 0);
}

TEST_F(TweenWorld, KillAllOfATargetStopsOnlyThatTargetsTweensAndCanComplete) {
    auto& a = t.Create("A").transform();
    auto& b = t.Create("B").transform();
    Tween moveA = engine::TransformTweens::Move(a, {1, 0, 0}, 1.f);
    Tween scaleA = engine::TransformTweens::Scale(a, 2.f, 1.f);
    Tween moveB = engine::TransformTweens::Move(b, {0, 1, 0}, 1.f);
    EXPECT_TRUE(Tween::IsTweening(a));
    // Returns how many tweens it ended. Completing them puts both at their end values, which the
    // position and scale checks below read without a frame having run.
    EXPECT_EQ(Tween::KillAll(a, true), 2);
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FALSE(scaleA.IsActive());
    EXPECT_TRUE(moveB.IsActive());
    EXPECT_FLOAT_EQ(a.Position().x, 1.f);
    EXPECT_FLOAT_EQ(a.LocalScale().y, 2.f);
    EXPECT_FALSE(Tween::IsTweening(a));
}

TEST_F(TweenWorld, ATweenOnADestroyedTargetIsDroppedWithoutCallbacks) {
    auto& object = t.Create("Doomed");
    bool called = false;
    Tween tween = engine::TransformTweens::LocalMove(object.transform(), {0, 0, 5}, 1.f)
                      .OnUpdate([&] { called = true; })
                      .OnKill([&] { called = true; });
    t.runtime.Destroy(object);
    t.Frame();  // destroyed at the end of this frame
    // Callbacks may still fire during the frame in which the object dies; what counts is the
    // silence afterwards, so the flag starts over.
    called = false;
    t.Frame();
    EXPECT_FALSE(called);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(TweenWorld, CallbacksMayStartAndKillTweensWhileTheRunnerIsUpdating) {
    float other = 0.f;
    float victimValue = 0.f;
    // Both handles are declared ahead of the callback because it captures them by reference and
    // uses them later, when the first frame runs.
    Tween second;
    Tween victim;
    // This tween is created before the victim and completes on its first update, so the kill
    // arrives before the victim has moved. The victim's value staying at 0 depends on that order.
    ValueTo(1.f, 0.f).OnComplete([&] {
        second = Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.f, 0.f);
        victim.Kill();
    });
    victim = Tween::To([&] { return victimValue; }, [&](float v) { victimValue = v; }, 1.f, 1.f);
    t.Frame();
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FLOAT_EQ(victimValue, 0.f);
    EXPECT_TRUE(second.IsActive());  // started during the pass, plays from the next one
    EXPECT_FLOAT_EQ(other, 0.f);
    // The second tween also has zero duration, so its first pass carries it straight to the end.
    t.Frame();
    EXPECT_FLOAT_EQ(other, 1.f);
}

TEST_F(TweenWorld, TransformTweensMoveRotateAndScale) {
    auto& parent = t.Create("Parent").transform();
    parent.SetPosition({10, 0, 0});
    auto& child = t.Create("Child", &parent).transform();
    engine::TransformTweens::Move(child, {10, 0, 4}, 0.5f);
    // Move ends at height 0 and this one at height 2. The height check below expects the tween
    // created later to prevail.
    engine::TransformTweens::LocalMoveY(child, 2.f, 0.5f);
    engine::TransformTweens::Rotate(child, engine::vec3(0, 90, 0), 0.5f);
    engine::TransformTweens::Scale(child, engine::vec3(1, 2, 3), 0.5f);
    Seconds(0.5f);
    // The target is a world position: taken as a local one, it would have ended at 20 under a
    // parent standing at 10.
    EXPECT_NEAR(child.Position().x, 10.f, 1e-4f);
    EXPECT_NEAR(child.Position().z, 4.f, 1e-4f);
    EXPECT_NEAR(child.LocalPosition().y, 2.f, 1e-4f);
    EXPECT_LT(engine::QuatAngle(child.Rotation(), engine::EulerToQuat({0, 90, 0})), 0.01f);
    EXPECT_EQ(child.LocalScale(), engine::vec3(1, 2, 3));
}

TEST_F(TweenWorld, RotationsTakeTheShorterArc) {
    auto& tr = t.Create().transform();
    tr.SetEulerAngles({0, 350, 0});
    // From 350 to 10 degrees the short way is 20 degrees through 0, so halfway is no rotation at
    // all. The long way would be at 180 there.
    engine::TransformTweens::Rotate(tr, engine::vec3(0, 10, 0), 1.f).SetEase(Ease::Linear);
    Seconds(0.5f);
    EXPECT_LT(engine::QuatAngle(tr.Rotation(), engine::kIdentity), 0.05f);
}

TEST_F(TweenWorld, TimeScaleTweensOnUnscaledTimeReachTheirEnd) {
    // The tween changes the very scale that drives scaled time. On scaled time it would slow
    // itself down and need far more than one second.
    Tween::TimeScaleTo(0.05f, 1.f).SetUnscaled(true);
    Seconds(1.f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.05f);
}

TEST_F(TweenWorld, PausedTweensHoldTheirPlace) {
    Tween tween = ValueTo(1.f, 1.f).SetEase(Ease::Linear);
    Seconds(0.25f);
    tween.Pause();
    Seconds(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    tween.Play();
    // 15 frames before the pause and 15 after make 0.5 s; the 30 paused frames add nothing.
    Seconds(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-3f);
}

// A plain test, because the fixture would bring a runner along.
TEST(TweensWithoutARunner, AreReportedAndNeverPlay) {
    testing_support::TestRuntime t;
    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Error) errors.push_back(line);
    });
    float value = 0.f;
    Tween tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 0.f);
    // Removed before the frames run, so the recorded error comes from creating the tween. The sink
    // also refers to a local vector and must not outlast it.
    engine::Log::SetSink(nullptr);
    t.Frames(3);
    EXPECT_FLOAT_EQ(value, 0.f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no TweenRunner"), std::string::npos) << errors[0];
}
