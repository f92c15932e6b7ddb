/*
 * Feeds clips of known shape to a mixer and inspects the exact samples that come out. A test
 * starts one or more voices, renders a number of frames and compares the buffer or asks which
 * voices are still alive. Voices move forward as frames are rendered, so rendering stands in for
 * time. The settings passed at the start are, in order, bus, gain, pitch, looping and fade-in
 * seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

namespace {

using engine::AudioBus;
using engine::Mixer;

// Rises in equal steps up to the given level, so a sample's value tells its position. Ten samples
// at the default level run 0.05, 0.1 and so on to 0.5, and none is zero, which keeps them distinct
// from silence.
std::shared_ptr<const engine::SoundClip> Ramp(size_t length, float level = 0.5f) {
    auto clip = std::make_shared<engine::SoundClip>();
    clip->sampleRate = Mixer::kSampleRate;
    for (size_t i = 0; i < length; ++i) clip->samples.push_back(level * static_cast<float>(i + 1) / length);
    return clip;
}

std::vector<float> Render(Mixer& mixer, int frames) {
    // The 99 is no valid output level, so a frame the mixer failed to write would stand out.
    std::vector<float> out(static_cast<size_t>(frames), 99.f);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(Mixer, PlaysAClipOnceAtItsGainAndThenDropsIt) {
    Mixer mixer;
    const auto clip = Ramp(100);
    mixer.Start(clip, {AudioBus::Effects, 0.5f});
    const auto out = Render(mixer, 150);
    for (size_t i = 0; i < 100; ++i) ASSERT_NEAR(out[i], clip->samples[i] * 0.5f, 1e-6f) << i;
    for (size_t i = 100; i < 150; ++i)
        ASSERT_EQ(out[i], 0.f) << "silence after the clip, not old buffer contents";
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

TEST(Mixer, PitchChangesHowFastTheClipPlays) {
    Mixer mixer;
    const auto id = mixer.Start(Ramp(100), {AudioBus::Effects, 1.f, 2.f});
    // At double speed 49 frames use 98 of the 100 samples, and two more frames run past the end.
    Render(mixer, 49);
    EXPECT_TRUE(mixer.IsPlaying(id));
    Render(mixer, 2);
    EXPECT_FALSE(mixer.IsPlaying(id)) << "an octave up, the clip is over in half the time";
}

TEST(Mixer, ALoopWrapsAroundUntilItIsFadedOut) {
    Mixer mixer;
    const auto clip = Ramp(10);
    const auto id = mixer.Start(clip, {AudioBus::Music, 1.f, 1.f, true});
    // 35 frames are three rounds of ten plus five, so frame 10 is the first sample again and frame
    // 34 is the fifth.
    const auto out = Render(mixer, 35);
    EXPECT_NEAR(out[10], clip->samples[0], 1e-6f);
    EXPECT_NEAR(out[34], clip->samples[4], 1e-6f);
    mixer.FadeOut(id, 0.f);
    // Even a fade of zero seconds is given a few rendered frames before the voice is expected to
    // be gone.
    Render(mixer, 4);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(Mixer, AMutedBusIsSilentButKeepsPlaying) {
    Mixer mixer;
    const auto music = mixer.Start(Ramp(1000), {AudioBus::Music, 1.f, 1.f, true});
    mixer.Start(Ramp(1000), {AudioBus::Effects});
    mixer.SetBusGain(AudioBus::Music, 0.f);
    mixer.SetBusGain(AudioBus::Effects, 0.f);
    const auto out = Render(mixer, 500);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.f; }));
    EXPECT_TRUE(mixer.IsPlaying(music));
}

TEST(Mixer, AFadeInRisesFromSilence) {
    Mixer mixer;
    mixer.Start(Ramp(10000, 1.f), {AudioBus::Music, 1.f, 1.f, true, 0.1f});
    const auto out = Render(mixer, 8000);
    // Without the fade, frame 100 would be 101 / 10000 = 0.0101, just above this limit.
    EXPECT_LT(out[100], 0.01f);
    EXPECT_NEAR(out[6000], 0.6001f, 0.01f) << "fully in after 0.1 s";
}

TEST(Mixer, ManyLoudVoicesAreRoundedOffNotClipped) {
    Mixer mixer;
    // Together the two ramps would peak at 2, twice the allowed level.
    for (int i = 0; i < 2; ++i) mixer.Start(Ramp(500, 1.f), {});
    const auto out = Render(mixer, 500);
    const float loudest = *std::max_element(out.begin(), out.end());
    EXPECT_LE(loudest, 1.f);
    EXPECT_GT(loudest, 0.95f);
    // The raw sums here are about 1.6 and 2. Cutting both off at 1 would make them equal, so a
    // difference proves the curve was bent and not flattened.
    EXPECT_LT(out[400], out[499]) << "still rising: the shape survives the limiter";
}

TEST(Mixer, WhenFullTheOldestEffectGivesWayAndTheMusicStays) {
    Mixer mixer;
    const auto music = mixer.Start(Ramp(1000), {AudioBus::Music, 1.f, 1.f, true});
    const auto oldest = mixer.Start(Ramp(1000), {});
    // Counting from 2 allows for the music and the oldest effect, so the mixer is exactly full
    // before the newest one starts.
    for (size_t i = 2; i < Mixer::kMaxVoices; ++i) mixer.Start(Ramp(1000), {});
    const auto newest = mixer.Start(Ramp(1000), {});
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kMaxVoices);
    EXPECT_TRUE(mixer.IsPlaying(music));
    // The music was started even earlier, so age alone does not decide which voice is dropped.
    EXPECT_FALSE(mixer.IsPlaying(oldest));
    EXPECT_TRUE(mixer.IsPlaying(newest));
}

TEST(Mixer, AnEmptyClipStartsNothing) {
    Mixer mixer;
    // An id of 0 means that no voice was started, for a null clip as well as for one without
    // samples.
    EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
    EXPECT_EQ(mixer.Start(std::make_shared<engine::SoundClip>(), {}), 0u);
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
}

}  // namespace
