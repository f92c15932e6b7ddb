/*
 * Covers the scaled curve itself and the player that runs it. A curve divides its input by X,
 * clamps that to the key range and multiplies the result by Y; the first tests check this by
 * value, then through Clone and through JSON. The fixture tests then play such curves on simulated
 * frames and record what Tick sends, for each clock mode and for players made by a factory.
 */
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/TypeRegistry.h"
#include "game/helpers/AnimationCurvePlayer.h"
#include "game/helpers/HelpersTypes.h"
#include "game/helpers/ScaledAnimationCurve.h"
#include "support/TestRuntime.h"

using game::AnimationCurvePlayer;
using game::ScaledAnimationCurve;

namespace {

// Keeps the default S shape and changes just the two scales.
ScaledAnimationCurve Scaled(float x, float y) {
    ScaledAnimationCurve curve;
    curve.SetX(x);
    curve.SetY(y);
    return curve;
}

}  // namespace

TEST(ScaledAnimationCurves, ANewCurveIsAnSShapeFromZeroToOne) {
    const ScaledAnimationCurve curve;
    EXPECT_FLOAT_EQ(curve.Evaluate(0.f), 0.f);
    // The shape is symmetric, so the middle is exactly half; the last check, at a quarter of the
    // way, tells it from a straight line.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.f), 1.f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.f), 1.f);
    EXPECT_LT(curve.Evaluate(0.25f), 0.25f);  // eases in
}

TEST(ScaledAnimationCurves, InputIsScaledByXAndClampedOutputScaledByY) {
    const ScaledAnimationCurve curve = Scaled(4.f, 10.f);
    struct Case {
        float t;
        float value;
    };
    // With X = 4 and Y = 10: 2 / 4 = 0.5 lies midway on the curve and gives 5, 8 / 4 = 2 is held
    // at 1 and gives 10, and -1 is held at 0.
    for (const Case c : {Case{4.f, 10.f}, Case{8.f, 10.f}, Case{-1.f, 0.f}, Case{2.f, 5.f}, Case{0.f, 0.f}}) {
        EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f) << "t = " << c.t;
    }
}

TEST(ScaledAnimationCurves, CloneCopiesKeysAndScalesButNotCaptions) {
    ScaledAnimationCurve source = Scaled(2.f, 3.f);
    // A line from value 1 to value 2, so the clone gives 1.5 * 3 = 4.5 at t = 1 and 2 * 3 = 6 at t
    // = 2.
    source.animationCurve = engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 2.f);
    source.labelX = "speed";
    source.labelY = "force";
    ScaledAnimationCurve clone = source.Clone();
    EXPECT_FLOAT_EQ(clone.X(), 2.f);
    EXPECT_FLOAT_EQ(clone.Y(), 3.f);
    EXPECT_FLOAT_EQ(clone.Evaluate(1.f), source.Evaluate(1.f));
    // The clone falls back to the plain axis name, while the source keeps its caption with the
    // axis in brackets.
    EXPECT_EQ(clone.LabelX(), "x (x)");
    EXPECT_EQ(source.LabelY(), "force (y)");
    source.animationCurve.keys[1].value = 7.f;  // the clone has its own keys
    // With shared keys this would be 7 * 3 = 21.
    EXPECT_FLOAT_EQ(clone.Evaluate(2.f), 6.f);
}

TEST(ScaledAnimationCurves, ContentAuthorsCurvesInsideRecords) {
    engine::TypeRegistry types;
    game::RegisterHelpersTypes(types);
    // No content library is passed: the record holds plain values and names no other content.
    engine::ContentReader reader("settings/Settings", types, nullptr);
    ScaledAnimationCurve curve;
    // Both tangents are 1 between (0, 0) and (1, 1), which makes the segment straight.
    types.ReadRecordInto(curve, nlohmann::json::parse(R"({"x": 2, "y": 4, "labelX": "speed",
        "animationCurve": {"keys": [{"time": 0, "value": 0, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1}]}})"),
                         reader);
    ASSERT_FALSE(reader.HasErrors()) << reader.Errors()[0].message;
    EXPECT_NEAR(curve.Evaluate(1.f), 2.f, 1e-5f);  // a straight line: half way is 0.5 * Y
    // A second reader, so that its first error is sure to belong to the unknown key.
    engine::ContentReader bad("settings/Settings", types, nullptr);
    types.ReadRecordInto(curve, nlohmann::json::parse(R"({"xx": 2})"), bad);
    // Must stop the test when there is no error, as the next line reads the first one.
    ASSERT_TRUE(bad.HasErrors());
    EXPECT_NE(bad.Errors()[0].message.find("'xx'"), std::string::npos);
}

namespace {

struct PlayerWorld : testing::Test {
    testing_support::TestRuntime t;
    // The runtime above has to exist first, since this creates an object in it.
    AnimationCurvePlayer& player = t.Create("Player").AddComponent<AnimationCurvePlayer>();
    std::vector<float> ticks;

    PlayerWorld() {
        // The subscription stays for the whole test, so a test that counts ticks clears the vector
        // first when earlier ones would interfere.
        player.Tick.Subscribe([this](float v) { ticks.push_back(v); });
    }
    ~PlayerWorld() override { engine::Time::SetTimeScale(1.f); }
};

}  // namespace

TEST_F(PlayerWorld, PlayTicksAtOnceWithTheStartValue) {
    player.SetScaledAnimationCurve(Scaled(3.f, 2.f));
    player.Play();
    // The tick is sent within Play, before any frame has run.
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_FLOAT_EQ(ticks[0], 0.f);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(PlayerWorld, APlayLastsOneSecondOfItsClockWhateverXIsAndEndsOnTheEndValue) {
    // X stretches the curve's input, not the playing time: 0.5, 1 and 3 all finish between frame
    // 59 (0.98 s) and frame 61 (1.02 s).
    for (float x : {0.5f, 1.f, 3.f}) {
        SCOPED_TRACE(x);
        ticks.clear();
        player.SetScaledAnimationCurve(Scaled(x, 2.f));
        player.Play();
        t.Frames(59);
        EXPECT_TRUE(player.IsPlaying());
        t.Frames(2);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_FLOAT_EQ(ticks.back(), 2.f);
        const size_t count = ticks.size();
        t.Frames(3);
        EXPECT_EQ(ticks.size(), count);  // no ticks once stopped
    }
}

TEST_F(PlayerWorld, ModesPickTheClock) {
    struct Case {
        AnimationCurvePlayer::Modes mode;
        bool doneAfterOneRealSecond;
    };
    for (const Case c :
         {Case{AnimationCurvePlayer::Modes::Scaled, false}, Case{AnimationCurvePlayer::Modes::Unscaled, true},
          Case{AnimationCurvePlayer::Modes::Fixed, false}}) {
        // Half speed separates the clocks: 62 frames give 1.03 s unscaled but 0.52 s to the scaled
        // and fixed modes, which need the second batch to finish.
        engine::Time::SetTimeScale(0.5f);
        player.SetMode(c.mode);
        player.Play();
        t.Frames(62);
        EXPECT_EQ(!player.IsPlaying(), c.doneAfterOneRealSecond) << static_cast<int>(c.mode);
        t.Frames(62);
        EXPECT_FALSE(player.IsPlaying());
        player.Stop();
    }
}

TEST_F(PlayerWorld, FixedPlayersTickInPhysicsSteps) {
    player.SetMode(AnimationCurvePlayer::Modes::Fixed);
    player.Play();
    // Removes the immediate tick from Play, which would otherwise be counted as a physics step.
    ticks.clear();
    t.Frames(10, 1.0 / 30.0);  // 1/3 s: about 16 steps of 0.02 s in 10 frames
    // 0.333 / 0.02 = 16.7, so either 16 or 17 steps fit, depending on what the clock had carried
    // over.
    EXPECT_GE(ticks.size(), 16u);
    EXPECT_LE(ticks.size(), 17u);
}

TEST_F(PlayerWorld, TheFactoryMakesAPlayerThroughTheContainerWithoutPlayingIt) {
    // The container is given the scene, and the object the factory makes is expected to land
    // there.
    engine::Container container(nullptr, &t.scene, "Main");
    container.Bind<AnimationCurvePlayer::Factory>().AsSingle();
    auto& factory = container.Resolve<AnimationCurvePlayer::Factory>();
    AnimationCurvePlayer& made = factory.Create(Scaled(2.f, 5.f), AnimationCurvePlayer::Modes::Unscaled);
    EXPECT_FALSE(made.IsPlaying());
    EXPECT_EQ(made.Mode(), AnimationCurvePlayer::Modes::Unscaled);
    EXPECT_FLOAT_EQ(made.ScaledAnimationCurve().Y(), 5.f);
    EXPECT_EQ(made.gameObject().GetScene(), &t.scene);
    // The container holds one factory, yet a second Create must not hand back the first player.
    EXPECT_NE(&made, &factory.Create(Scaled(1.f, 1.f), AnimationCurvePlayer::Modes::Scaled));
}
