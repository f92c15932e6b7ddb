/*
 * Plays effects and music by name and checks what gets recorded, what reaches the mixer and what
 * can be heard. The fixture's audio object holds a small library of two effects and two loops. A
 * play request looks up the name, applies the bus volume and starts a mixer voice; no device is
 * attached, so the tests drain the mixer themselves, which also moves the voices forward. Game
 * time is static and decides how quickly repeated effects follow each other, so it is reset around
 * each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace {

using engine::Audio;
using engine::AudioBus;

engine::SoundPatch Beep(const char* name) {
    engine::SoundPatch sound;
    sound.name = name;
    engine::SoundLayer layer;
    layer.frequency = 600.f;
    layer.release = 0.05f;
    sound.layers = {layer};
    return sound;
}

std::shared_ptr<engine::SoundLibrary> BeepLibrary() {
    auto library = std::make_shared<engine::SoundLibrary>();
    library->sounds = {Beep("Tap"), Beep("Coin")};
    // Coin rises in pitch when repeated: plays within 0.3 s of each other climb one semitone each,
    // for at most three steps.
    library->sounds[1].runWindow = 0.3f;
    library->sounds[1].runSemitones = 1.f;
    library->sounds[1].runSteps = 3;
    for (const char* name : {"City", "Snow"}) {
        engine::MusicLoop loop;
        loop.name = name;
        engine::MusicTrack track;
        // Takes just the layer of an effect, so music and effects share one timbre.
        track.layers = Beep("").layers;
        track.pattern = "A4 . . .";
        loop.tracks = {track};
        library->music.push_back(loop);
    }
    return library;
}

// Returns the peak level of the next frames. Rendering uses them up, so a second call hears what
// follows, and some tests call this merely to let time pass in the mixer.
float Loudest(Audio& audio, int frames) {
    std::vector<float> out(static_cast<size_t>(frames));
    audio.GetMixer().Render(out.data(), frames);
    float loudest = 0.f;
    for (float s : out) loudest = std::max(loudest, std::abs(s));
    return loudest;
}

class AudioTest : public testing::Test {
  protected:
    void SetUp() override {
        // Needed before the test as well as after it, since time may have been moved elsewhere in
        // the same process.
        engine::Time::Reset();
        audio.AddLibrary(BeepLibrary());
    }
    void TearDown() override { engine::Time::Reset(); }

    Audio audio;
};

TEST_F(AudioTest, RecordsAnEffectAndSendsItToTheMixer) {
    EXPECT_EQ(Audio::Current(), &audio);
    ASSERT_TRUE(audio.PlayEffect("Tap", 1.f, 0.5f));
    // Asserted, not just expected, because the lines below index the first record.
    ASSERT_EQ(audio.Played().size(), 1u);
    EXPECT_EQ(audio.Played()[0].name, "Tap");
    EXPECT_EQ(audio.Played()[0].bus, AudioBus::Effects);
    EXPECT_FLOAT_EQ(audio.Played()[0].gain, 0.5f);
    EXPECT_EQ(audio.GetMixer().ActiveVoices(), 1u);
    EXPECT_GT(Loudest(audio, 1000), 0.1f) << "heard when a device drains the mixer";
}

TEST_F(AudioTest, AnUnknownSoundPlaysNothing) {
    EXPECT_FALSE(audio.PlayEffect("Tpa"));
    EXPECT_FALSE(audio.PlayMusic("Moon"));
    EXPECT_TRUE(audio.Played().empty());
    EXPECT_EQ(audio.GetMixer().ActiveVoices(), 0u);
    EXPECT_TRUE(audio.CurrentMusic().empty());
}

struct VolumeCase {
    const char* name;
    float set;
    float used;
};

TEST_F(AudioTest, VolumesAreClampedToSilenceAndFull) {
    // NaN compares false with both bounds, so an ordinary pair of comparisons would let it
    // through; the expected outcome is full volume.
    const VolumeCase cases[] = {{"off", 0.f, 0.f},
                                {"half", 0.5f, 0.5f},
                                {"below", -2.f, 0.f},
                                {"above", 7.f, 1.f},
                                {"nan", NAN, 1.f}};
    for (const VolumeCase& c : cases) {
        audio.SetVolume(AudioBus::Effects, c.set);
        EXPECT_FLOAT_EQ(audio.Volume(AudioBus::Effects), c.used) << c.name;
    }
}

TEST_F(AudioTest, MutedEffectsAreNeitherRecordedNorMixed) {
    audio.SetVolume(AudioBus::Effects, 0.f);
    EXPECT_FALSE(audio.PlayEffect("Tap"));
    EXPECT_TRUE(audio.Played().empty());
    // A muted effect is dropped at once, with no voice to come back later, but it still counts as
    // silenced.
    EXPECT_EQ(audio.TotalSilenced(), 1u);
    EXPECT_EQ(audio.GetMixer().ActiveVoices(), 0u);
    EXPECT_EQ(Loudest(audio, 1000), 0.f);
}

TEST_F(AudioTest, MutedMusicRunsUnheardAndComesBackWithTheVolume) {
    audio.SetVolume(AudioBus::Music, 0.f);
    // Unlike a muted effect, muted music does start: it succeeds and becomes the current loop,
    // though it is not recorded as played.
    ASSERT_TRUE(audio.PlayMusic("City"));
    EXPECT_TRUE(audio.Played().empty());
    EXPECT_EQ(audio.CurrentMusic(), "City");
    EXPECT_EQ(Loudest(audio, 30000), 0.f);
    audio.SetVolume(AudioBus::Music, 1.f);
    // The loop is one note followed by three rests, so a short render could land in a rest; this
    // stretch is long enough to meet the note.
    EXPECT_GT(Loudest(audio, 30000), 0.1f);
}

TEST_F(AudioTest, AskingForThePlayingLoopKeepsItAndAnotherCrossfades) {
    ASSERT_TRUE(audio.PlayMusic("City"));
    audio.PlayMusic("City");
    // The repeated request neither restarts the loop nor stacks a second voice on it, and it adds
    // no record.
    EXPECT_EQ(audio.GetMixer().ActiveVoices(), 1u);
    EXPECT_EQ(audio.Played().size(), 1u);

    audio.PlayMusic("Snow");
    EXPECT_EQ(audio.CurrentMusic(), "Snow");
    EXPECT_EQ(audio.GetMixer().ActiveVoices(), 2u) << "the old loop fades out under the new one";
    // Renders the whole fade plus ten frames to get past its end; the loudness itself is ignored.
    Loudest(audio, static_cast<int>(Audio::kMusicFadeSeconds * engine::Mixer::kSampleRate) + 10);
    EXPECT_EQ(audio.GetMixer().ActiveVoices(), 1u);

    audio.StopMusic();
    EXPECT_TRUE(audio.CurrentMusic().empty());
}

TEST_F(AudioTest, ARunOfCoinsClimbsASemitoneAPlayAndStartsAgainAfterAPause) {
    std::vector<float> pitches;
    auto play = [&] {
        audio.PlayEffect("Coin");
        pitches.push_back(audio.Played().back().pitch);
        // Moves the clock after each play, so successive coins are 0.1 s apart, well inside the
        // 0.3 s window.
        engine::Time::BeginFrame(0.1);
    };
    for (int i = 0; i < 5; ++i) play();
    // Longer than the window by itself, so the next coin starts again at its normal pitch.
    engine::Time::BeginFrame(0.31);
    play();
    const float semitone = std::pow(2.f, 1.f / 12.f);
    // A semitone is a factor of about 1.0595. The steps go 0, 1, 2, 3, and the fifth play stays at
    // 3, about 1.189, because the climb is capped.
    const std::vector<float> expected = {
        1.f, semitone, semitone * semitone, std::pow(semitone, 3.f), std::pow(semitone, 3.f), 1.f};
    ASSERT_EQ(pitches.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-4f) << "play " << i;
}

TEST_F(AudioTest, TheRecordKeepsTheLatestPlaysOnly) {
    for (size_t i = 0; i < Audio::kRecordLimit + 10; ++i) audio.PlayEffect("Tap");
    EXPECT_EQ(audio.Played().size(), Audio::kRecordLimit);
    // The total counts the ten plays that no longer fit in the record, and clearing resets both.
    EXPECT_EQ(audio.TotalPlayed(), Audio::kRecordLimit + 10);
    audio.ClearRecord();
    EXPECT_TRUE(audio.Played().empty());
    EXPECT_EQ(audio.TotalPlayed(), 0u);
}

TEST_F(AudioTest, ALaterLibraryWinsAName) {
    auto louder = std::make_shared<engine::SoundLibrary>();
    louder->sounds = {Beep("Tap")};
    louder->sounds[0].layers[0].release = 1.f;
    audio.AddLibrary(louder);
    // The replacement has a release of 1 s and the rest of the layer adds about 5 ms. The earlier
    // Tap, with its 0.05 s release, would be near 0.055 s.
    EXPECT_NEAR(audio.Clip("Tap")->Seconds(), 1.005f, 0.001f);
    EXPECT_TRUE(audio.HasSound("Coin")) << "the earlier library's other sounds stay";
}

}  // namespace
