/*
 * Measures how the global time scale moves once a melee slow motion is played, against unscaled
 * time. Profile starts the effect in a fresh runtime and records the scale after each
 * one-millisecond frame. ScaleAt looks up one moment in that record, and both tests judge the
 * recorded curve rather than the live clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/async/TweenRunner.h"
#include "engine/core/Time.h"
#include "game/player/states/MeleeSlowMotion.h"
#include "support/TestRuntime.h"

namespace {

struct Sample {
    float realTime;
    float timeScale;
};

// The time scale over real time, sampled every millisecond of real frames.
std::vector<Sample> Profile(float realSeconds) {
    testing_support::TestRuntime t;
    engine::TweenRunner tweens{t.runtime};
    // The time scale is global state, so it is set to normal here and again before returning; a
    // value left behind would reach whatever runs next.
    engine::Time::SetTimeScale(1.f);
    t.Frame(0.001);
    const float start = engine::Time::UnscaledTime();
    game::MeleeSlowMotion::Play();
    std::vector<Sample> samples;
    while (engine::Time::UnscaledTime() - start < realSeconds) {
        t.Frame(0.001);
        samples.push_back({engine::Time::UnscaledTime() - start, engine::Time::TimeScale()});
    }
    engine::Time::SetTimeScale(1.f);
    return samples;
}

// Takes the first sample at or after the asked time, with 0.01 ms of slack for float rounding.
// Past the end the last sample answers, so the vector must not be empty.
float ScaleAt(const std::vector<Sample>& samples, float realTime) {
    for (const Sample& s : samples) {
        if (s.realTime >= realTime - 1e-5f) return s.timeScale;
    }
    return samples.back().timeScale;
}

TEST(MeleeSlowMotionTest, DropsToAGlimpseOfSlowMotionInRealTimeAndEasesBack) {
    const std::vector<Sample> samples = Profile(1.f);
    struct Case {
        float realTime;
        float low;
        float high;
    };
    const Case cases[] = {
        {0.010f, 0.05f, 0.99f},                              // on the way down
        {0.027f, 0.05f, 0.0501f}, {0.045f, 0.05f, 0.0501f},  // held
        {0.064f, 0.05f, 0.0501f}, {0.090f, 0.05f, 0.5f},  // 0.025 s of game time take longer at the low scale
        {0.600f, 0.9999f, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.realTime << " s of real time");
        const float scale = ScaleAt(samples, c.realTime);
        EXPECT_GE(scale, c.low);
        EXPECT_LE(scale, c.high);
    }
}

TEST(MeleeSlowMotionTest, NeverGoesBelowTheSlowScaleAndEndsAtNormalSpeed) {
    const std::vector<Sample> samples = Profile(1.f);
    float lowest = 1.f;
    for (const Sample& s : samples) lowest = std::min(lowest, s.timeScale);
    EXPECT_FLOAT_EQ(lowest, 0.05f);
    EXPECT_FLOAT_EQ(samples.back().timeScale, 1.f);
}

}  // namespace
