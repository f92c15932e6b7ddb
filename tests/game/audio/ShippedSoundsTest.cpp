/*
 * Renders the sounds and music loops that the game's content defines and measures the resulting
 * samples for length, loudness and clean endings. The fixture loads both libraries and the
 * settings; the tests then go through the game's list of sound names and the worlds in the
 * settings, so a new entry in either is covered without a change here.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioTypes.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/Synthesizer.h"
#include "engine/scene/ContentLibrary.h"
#include "game/audio/GameSounds.h"
#include "game/shared/Settings.h"
#include "game/shared/SoundNames.h"
#include "support/GameContentTypes.h"
#include "support/TestRuntime.h"

namespace {

// The sounds content ships, loaded and rendered as the game does.
class ShippedSounds : public testing::Test {
  protected:
    // The types are registered before anything is loaded. The three loads share one error list,
    // and the final assertion stops the test if any of them reported a problem.
    void SetUp() override {
        engine::ContentErrors errors;
        testing_support::RegisterGameTypesAndLoadPhysics(t.runtime, errors);
        engine::RegisterAudioAssets(t.runtime.Content());
        sounds = t.runtime.Content().LoadAsset<engine::SoundLibrary>(game::GameSounds::SoundsLibrary, errors);
        music = t.runtime.Content().LoadAsset<engine::SoundLibrary>(game::GameSounds::MusicLibrary, errors);
        ASSERT_TRUE(t.runtime.Content().LoadRecord("settings/Settings", settings, errors));
        ASSERT_TRUE(errors.empty()) << engine::FormatErrors(errors);
    }

    // Takes absolute values, so samples of 0.2 and -0.5 give 0.5; an empty clip gives 0.
    static float Peak(const engine::SoundClip& clip) {
        float peak = 0.f;
        for (float s : clip.samples) peak = std::max(peak, std::abs(s));
        return peak;
    }

    testing_support::TestRuntime t;
    std::shared_ptr<const engine::SoundLibrary> sounds;
    std::shared_ptr<const engine::SoundLibrary> music;
    game::Settings settings;
};

TEST_F(ShippedSounds, EverySoundTheGamePlaysExistsAndIsShortCleanAndAudible) {
    const engine::Synthesizer synthesizer;
    for (const char* name : game::SoundNames::All) {
        const engine::SoundPatch* sound = sounds->FindSound(name);
        ASSERT_NE(sound, nullptr) << name;
        const engine::SoundClip clip = synthesizer.Render(*sound);
        EXPECT_GT(clip.Seconds(), 0.03f) << name;
        EXPECT_LT(clip.Seconds(), 2.5f) << name << ": an effect, not a piece of music";
        // The rendered wave must reach the peak its patch asks for, so the two limits below in
        // effect bound the authored value.
        EXPECT_NEAR(Peak(clip), sound->peak, 1e-4f) << name;
        EXPECT_LE(Peak(clip), 0.9f) << name << ": headroom for the mix";
        EXPECT_GE(Peak(clip), 0.15f) << name << ": loud enough to hear";
        EXPECT_LT(std::abs(clip.samples.back()), 0.02f) << name << ": it fades out instead of clicking";
    }
}

TEST_F(ShippedSounds, EveryWorldHasAMusicLoopThatRepeatsSeamlessly) {
    const engine::Synthesizer synthesizer;
    // With no worlds the loop would check nothing and the test would pass, so an empty list fails
    // here.
    ASSERT_FALSE(settings.worlds.empty());
    for (const auto& world : settings.worlds) {
        // The loop is looked up by the world's title, so renaming a world in the settings means
        // renaming its music as well.
        const engine::MusicLoop* loop = music->FindMusic(world.title);
        ASSERT_NE(loop, nullptr) << world.title;
        const engine::SoundClip clip = synthesizer.Render(*loop);
        EXPECT_GT(clip.Seconds(), 3.f) << world.title;
        EXPECT_LT(clip.Seconds(), 30.f) << world.title;
        EXPECT_LE(Peak(clip), 0.6f) << world.title << ": music sits under the effects";
        // The jump from the last sample back to the first is no bigger than the wave's own steps.
        float largestStep = 0.f;
        // Finds the largest change between neighbouring samples. For 0, 0.1, 0.3, 0.2 that is 0.2,
        // and the jump from the last back to the first is also 0.2, which just passes.
        for (size_t i = 1; i < clip.samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(clip.samples[i] - clip.samples[i - 1]));
        EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), largestStep) << world.title;
    }
}

}  // namespace
