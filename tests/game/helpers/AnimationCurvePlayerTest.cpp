/*
 * Plays animation curves on simulated frames and records each value the player sends out through
 * Tick. The fixture subscribes once, and its tests then set a curve or a mode, call Play and step
 * frames, reading ticks and IsPlaying. A play takes one second on the clock its mode selects,
 * whatever the curve's X. The last test builds players through a container's factory instead.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/ScaledAnimationCurve.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "game/helpers/AnimationCurvePlayer.h"
#include "support/TestRuntime.h"

using engine::ScaledAnimationCurve;
using game::AnimationCurvePlayer;

namespace {

struct PlayerWorld : testing::Test {
    testing_support::TestRuntime t;
    // Declared after the runtime because its initialiser creates the object in it.
    AnimationCurvePlayer& player = t.Create("Player").AddComponent<AnimationCurvePlayer>();
    std::vector<float> ticks;

    PlayerWorld() {
        player.Tick.Subscribe([this](float v) { ticks.push_back(v); });
    }
    ~PlayerWorld() override { engine::Time::SetTimeScale(1.f); }
};

}  // namespace

TEST_F(PlayerWorld, PlayTicksAtOnceWithTheStartValue) {
    player.SetScaledAnimationCurve(ScaledAnimationCurve::Spanning(3.f, 2.f));
    player.Play();
    // No frame has run yet, so this tick comes from inside Play itself.
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_FLOAT_EQ(ticks[0], 0.f);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(PlayerWorld, APlayLastsOneSecondOfItsClockWhateverXIsAndEndsOnTheEndValue) {
    for (float x : {0.5f, 1.f, 3.f}) {
        SCOPED_TRACE(x);
        ticks.clear();
        player.SetScaledAnimationCurve(ScaledAnimationCurve::Spanning(x, 2.f));
        player.Play();
        // 59 frames are about 0.98 s and 61 about 1.02 s, so the end is bracketed with a frame to
        // spare on either side for rounding.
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
        engine::Time::SetTimeScale(0.5f);
        player.SetMode(c.mode);
        player.Play();
        // At half speed 62 frames are 1.03 s real but 0.52 s scaled, so just the unscaled player
        // is done. After 124 frames the scaled clock has passed 1.03 s too.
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
    // Drops the tick Play sends at once, leaving those made by the physics steps.
    ticks.clear();
    t.Frames(10, 1.0 / 30.0);  // 1/3 s: about 16 steps of 0.02 s in 10 frames
    EXPECT_GE(ticks.size(), 16u);
    EXPECT_LE(ticks.size(), 17u);
}

TEST_F(PlayerWorld, TheFactoryMakesAPlayerThroughTheContainerWithoutPlayingIt) {
    engine::Container container(nullptr, &t.scene, "Main");
    container.Bind<AnimationCurvePlayer::Factory>().AsSingle();
    auto& factory = container.Resolve<AnimationCurvePlayer::Factory>();
    AnimationCurvePlayer& made =
        factory.Create(ScaledAnimationCurve::Spanning(2.f, 5.f), AnimationCurvePlayer::Modes::Unscaled);
    EXPECT_FALSE(made.IsPlaying());
    EXPECT_EQ(made.Mode(), AnimationCurvePlayer::Modes::Unscaled);
    EXPECT_FLOAT_EQ(made.ScaledAnimationCurve().Y(), 5.f);
    EXPECT_EQ(made.gameObject().GetScene(), &t.scene);
    // The factory is a single instance, but each Create call makes a new player.
    EXPECT_NE(&made,
              &factory.Create(ScaledAnimationCurve::Spanning(1.f, 1.f), AnimationCurvePlayer::Modes::Scaled));
}
