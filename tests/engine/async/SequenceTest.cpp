/*
 * Tests Sequence, which lays tweens, intervals and callbacks on one timeline, along with the shake
 * and punch tweens. The fixture's TweenRunner advances what is active as frames are stepped, and
 * the tests compare the fields a and b, or the log, at chosen moments. A tween added to a sequence
 * is driven by the sequence's clock from then on, so killing or restarting it by its own handle
 * has no effect. Sequences from Create play as frames pass, while those from Prepare wait for
 * Restart.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/async/Sequence.h"
#include "engine/async/TransformTweens.h"
#include "engine/async/Tween.h"
#include "engine/async/TweenRunner.h"
#include "engine/core/Random.h"
#include "support/TestRuntime.h"

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;

namespace {

struct SequenceWorld : testing::Test {
    testing_support::TestRuntime t;
    engine::TweenRunner runner{t.runtime};
    float a = 0.f;
    float b = 0.f;
    std::vector<std::string> log;

    // The tween reads and writes v by reference, so v must stay valid while it plays. A linear
    // ease makes the expected values plain proportions of the elapsed time.
    Tween Linear(float& v, float end, float duration) {
        return Tween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }
    // Adding 0.5 rounds to the nearest frame count; a plain cast could turn 14.999 into 14.
    void Seconds(float seconds) { t.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

}  // namespace

TEST_F(SequenceWorld, AppendPlaysOneAfterAnotherJoinPlaysAlongside) {
    Sequence s = Sequence::Create();
    // Join starts with the last appended item: a runs over [0, 1], b over [1, 2] and the joined
    // tween over [1, 1.5], which leaves the length at 2.
    s.Append(Linear(a, 1.f, 1.f)).Append(Linear(b, 1.f, 1.f)).Join(Linear(a, 3.f, 0.5f));
    EXPECT_FLOAT_EQ(s.Length(), 2.f);
    Seconds(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(b, 0.f);
    Seconds(1.f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_NEAR(a, 3.f, 1e-3f);  // the joined tween started from where the first left a
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceWorld, IntervalsAndCallbacksTakeTheirPlaceOnTheTimeline) {
    Sequence s = Sequence::Create();
    // Places on the timeline: start at 0, half at 0.5, the tween over [0.5, 1], insert at 0.75 and
    // end at 1. InsertCallback takes an absolute time, so it lands inside the tween although it is
    // called after Append.
    s.AppendCallback([&] { log.push_back("start"); })
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("half"); })
        .Append(Linear(a, 1.f, 0.5f))
        .InsertCallback(0.75f, [&] { log.push_back("insert"); })
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("complete"); });
    t.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Seconds(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half"}));
    Seconds(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half", "insert", "end", "complete"}));
}

TEST_F(SequenceWorld, InsertPlacesATweenAtATimeAndPrependIntervalShiftsEverything) {
    Sequence s = Sequence::Create();
    s.Insert(1.f, Linear(a, 1.f, 1.f)).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Length(), 2.5f);
    // The tween moves from [1, 2] to [1.5, 2.5], so it is about to start here and half done 0.5 s
    // later.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(a, 0.f);
    Seconds(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
}

TEST_F(SequenceWorld, AnEmptyIntervalCompletesOnTheFirstUpdateNeverAtCreation) {
    bool done = false;
    // The handle is a temporary; the sequence plays on without one.
    Sequence::Create().AppendInterval(0.f).OnComplete([&] { done = true; });
    EXPECT_FALSE(done);
    t.Frame();
    EXPECT_TRUE(done);
}

TEST_F(SequenceWorld, KillingASequenceStopsItsTweensCompletingItFinishesThem) {
    struct Case {
        bool complete;
        float a;
        float b;
    };
    for (const Case c : {Case{false, 0.5f, 0.f}, Case{true, 1.f, 2.f}}) {
        a = b = 0.f;
        Sequence s = Sequence::Create();
        s.Append(Linear(a, 1.f, 1.f)).Append(Linear(b, 2.f, 1.f));
        Seconds(0.5f);
        // Completing also finishes b, whose tween had not begun at 0.5 s. Without it both values
        // stay where they stand, which the further second of frames confirms.
        s.Kill(c.complete);
        Seconds(1.f);
        EXPECT_NEAR(a, c.a, 1e-3f);
        EXPECT_NEAR(b, c.b, 1e-3f);
    }
}

TEST_F(SequenceWorld, LoopedSequencesRestartOrPlayBackwards) {
    struct Case {
        LoopType type;
        float expectedA;
        float expectedB;
    };
    // Timeline: a 0 -> 1 over [0, 1], b 0 -> 1 over [1, 2]; sampled at 2.5 s (second loop).
    for (const Case c : {Case{LoopType::Restart, 0.5f, 0.f}, Case{LoopType::Yoyo, 1.f, 0.5f}}) {
        a = b = 0.f;
        Sequence s = Sequence::Create();
        s.Append(Linear(a, 1.f, 1.f)).Append(Linear(b, 1.f, 1.f)).SetLoops(2, c.type);
        // Half a second into the second loop, Restart is at 0.5 on the timeline, so a is 0.5 and b
        // is back at 0. Yoyo has run back from 2 to 1.5, so b is 0.5 and a still 1.
        Seconds(2.5f);
        EXPECT_NEAR(a, c.expectedA, 1e-3f);
        EXPECT_NEAR(b, c.expectedB, 1e-3f);
        // The two loops last 4 s; a sequence left running would go on writing a and b during the
        // next case.
        s.Kill();
    }
}

TEST_F(SequenceWorld, CallbacksOfALoopedSequenceFireOncePerLoop) {
    int calls = 0;
    Sequence s = Sequence::Create();
    s.AppendInterval(0.25f).AppendCallback([&] { ++calls; }).AppendInterval(0.25f).SetLoops(3);
    Seconds(1.5f);
    EXPECT_EQ(calls, 3);
}

TEST_F(SequenceWorld, TweensInASequenceBelongToIt) {
    Tween inner = Linear(a, 1.f, 1.f);
    Sequence s = Sequence::Create();
    s.Append(inner);
    inner.Kill();  // the sequence, not the caller, controls it now
    Seconds(0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(runner.Count(), 1u);
    Sequence other = Sequence::Create();
    other.Append(inner);  // refused: it is already in a sequence
    EXPECT_FLOAT_EQ(other.Length(), 0.f);
}

TEST_F(SequenceWorld, AnItemWhoseTargetIsDestroyedIsSkippedWhileTheRestPlays) {
    auto& object = t.Create("Gone");
    Sequence s = Sequence::Create();
    s.Append(engine::TransformTweens::Move(object.transform(), {1, 1, 1}, 0.5f)).Append(Linear(a, 1.f, 0.5f));
    t.runtime.Destroy(object);
    Seconds(1.f);
    EXPECT_FLOAT_EQ(a, 1.f);
}

TEST_F(SequenceWorld, ShakeSwingsWithinItsStrengthAndReturnsToRest) {
    // A fixed seed makes the random shake repeatable.
    engine::Random::Seed(7);
    auto& tr = t.Create().transform();
    tr.SetLocalPosition({1, 2, 3});
    bool moved = false;
    float farthest = 0.f;
    engine::TransformTweens::ShakePosition(tr, 0.5f, 0.2f, 20, 90.f, true).OnUpdate([&] {
        const float d = glm::length(tr.LocalPosition() - engine::vec3(1, 2, 3));
        moved = moved || d > 0.01f;
        farthest = std::max(farthest, d);
    });
    Seconds(0.5f);
    EXPECT_TRUE(moved);
    // The strength applies per axis, so the longest possible offset is 0.2 * sqrt(3), about 0.346,
    // plus a rounding margin.
    EXPECT_LE(farthest, 0.2f * std::sqrt(3.f) + 1e-4f);
    EXPECT_EQ(tr.LocalPosition(), engine::vec3(1, 2, 3));
}

TEST_F(SequenceWorld, ACompletedShakeJumpsBackToRest) {
    auto& tr = t.Create().transform();
    Tween shake = engine::TransformTweens::ShakePosition(tr, 1.f, 1.f);
    Seconds(0.3f);
    EXPECT_NE(tr.LocalPosition(), engine::vec3(0.f));
    // Kills by target, and true completes the shake, which puts the position back exactly at rest.
    Tween::KillAll(tr, true);
    EXPECT_EQ(tr.LocalPosition(), engine::vec3(0.f));
    EXPECT_TRUE(shake.IsComplete());
}

TEST_F(SequenceWorld, PunchOvershootsBackOnlyWithElasticityAndSettles) {
    struct Case {
        float elasticity;
        bool goesBehind;
    };
    for (const Case c : {Case{1.f, true}, Case{0.f, false}}) {
        auto& tr = t.Create().transform();
        float lowest = 1.f;
        float highest = 1.f;
        engine::TransformTweens::PunchScale(tr, {0.3f, 0.3f, 0.3f}, 0.4f, 10, c.elasticity).OnUpdate([&] {
            lowest = std::min(lowest, tr.LocalScale().x);
            highest = std::max(highest, tr.LocalScale().x);
        });
        Seconds(0.4f);
        EXPECT_GT(highest, 1.15f);
        // Only the elastic punch swings below the resting scale of 1; the 0.01 gap keeps rounding
        // from counting as a swing.
        EXPECT_EQ(lowest < 0.99f, c.goesBehind);
        EXPECT_EQ(tr.LocalScale(), engine::vec3(1.f));
    }
}

// A timeline built once plays again from its start whatever became of it, every time, with its
// callbacks, while only one copy of it runs; its tweens read their start again.
TEST_F(SequenceWorld, APreparedSequenceWaitsThenPlaysAgainOnEveryRestart) {
    Sequence s = Sequence::Prepare();
    s.Append(Linear(a, 1.f, 0.5f)).AppendCallback([this] { log.push_back("done"); });
    s.OnComplete([this] { log.push_back("complete"); });
    Seconds(1.f);
    EXPECT_FLOAT_EQ(a, 0.f) << "a prepared sequence waits for its first restart";
    EXPECT_EQ(runner.Count(), 0u);

    struct Case {
        const char* name;
        float before;  // seconds played before the restart; negative: killed after a moment
    };
    const Case cases[] = {{"first", 0.f}, {"complete", 1.f}, {"running", 0.25f}, {"killed", -0.25f}};
    for (const Case& c : cases) {
        if (c.before != 0.f) {
            s.Restart();
            Seconds(std::abs(c.before));
            if (c.before < 0.f) s.Kill();
        }
        log.clear();
        // A start of -1 tells a fresh read from a remembered one: halfway from -1 to 1 is 0,
        // whereas a remembered start of 0 would give 0.5.
        a = -1.f;
        s.Restart();
        // Restarting a running sequence must not add a second copy, which would count 2 here and
        // log the callbacks twice.
        EXPECT_EQ(runner.Count(), 1u) << c.name;
        Seconds(0.25f);
        EXPECT_NEAR(a, 0.f, 0.05f) << c.name << ": halfway from where the value stood";
        Seconds(0.5f);
        EXPECT_FLOAT_EQ(a, 1.f) << c.name;
        EXPECT_EQ(log, (std::vector<std::string>{"done", "complete"})) << c.name;
        EXPECT_EQ(runner.Count(), 0u) << c.name;
    }
}

TEST_F(SequenceWorld, ATweenInsideASequenceRestartsOnlyWithIt) {
    Tween inner = Linear(a, 1.f, 1.f);
    Sequence s = Sequence::Create();
    s.Append(inner);
    Seconds(0.5f);
    inner.Restart();
    Seconds(0.25f);
    // A restart of its own would have left a at about 0.25 here.
    EXPECT_NEAR(a, 0.75f, 0.02f) << "the sequence's clock still drives it";
}
