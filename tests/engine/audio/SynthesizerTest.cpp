/*
 * Renders small sounds and music loops at a low sample rate and measures the samples instead of
 * comparing them with stored audio. Peak gives the loudness of a stretch and ZeroCrossings stands
 * in for its pitch, while Layer and Loop build the inputs with known timings. The expected lengths
 * and sample positions follow from those timings and kRate, so a change to the attack, the tempo
 * or the rate moves the windows that the tests look at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/MusicLoop.h"
#include "engine/audio/SoundPatch.h"
#include "engine/audio/Synthesizer.h"

namespace {

using engine::SoundLayer;
using engine::Waveform;

constexpr int kRate = 8000;

// The end is cut to the clip's length, so the default range covers all samples. An empty range
// gives 0.
float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.f;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

// Counts changes of sign, two per cycle of a plain tone, with 0 taken as positive. The caller must
// keep the end within the samples, as it is not cut here.
int ZeroCrossings(const std::vector<float>& samples, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((samples[i - 1] < 0.f) != (samples[i] < 0.f)) ++crossings;
    }
    return crossings;
}

SoundLayer Layer(Waveform wave, float frequency, float release) {
    SoundLayer layer;
    layer.wave = wave;
    layer.frequency = frequency;
    layer.attack = 0.002f;
    layer.release = release;
    return layer;
}

struct ShapeCase {
    const char* name;
    Waveform wave;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class EveryWaveform : public testing::TestWithParam<ShapeCase> {};

TEST_P(EveryWaveform, LastsAsLongAsItsLayersAndReachesItsPeakWithoutClipping) {
    engine::SoundPatch sound;
    sound.peak = 0.7f;
    sound.layers = {Layer(GetParam().wave, 300.f, 0.2f), Layer(GetParam().wave, 500.f, 0.1f)};
    // The second layer now ends last, at 0.15 + 0.002 + 0.1 = 0.252 s, against 0.202 s for the
    // first. That is about 2016 samples.
    sound.layers[1].delay = 0.15f;
    const engine::SoundClip clip = engine::Synthesizer(kRate).Render(sound);

    EXPECT_EQ(clip.samples.size(), static_cast<size_t>(std::ceil(0.252f * kRate)))
        << "to the end of the delayed second layer";
    EXPECT_NEAR(Peak(clip.samples), 0.7f, 1e-5f);
    EXPECT_LT(std::abs(clip.samples.back()), 0.05f) << "it dies away instead of stopping with a click";
    // Rendered by a new synthesizer and compared sample for sample, so the noise must be
    // repeatable too.
    EXPECT_EQ(engine::Synthesizer(kRate).Render(sound).samples, clip.samples) << "the same every time";
}

INSTANTIATE_TEST_SUITE_P(Waves, EveryWaveform,
                         testing::Values(ShapeCase{"Sine", Waveform::Sine},
                                         ShapeCase{"Square", Waveform::Square},
                                         ShapeCase{"Triangle", Waveform::Triangle},
                                         ShapeCase{"Saw", Waveform::Saw},
                                         ShapeCase{"Noise", Waveform::Noise}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Synthesizer, AGlideRaisesThePitchFromStartToEnd) {
    engine::SoundPatch sound;
    SoundLayer layer = Layer(Waveform::Sine, 200.f, 0.f);
    layer.hold = 1.f;
    layer.release = 0.01f;
    layer.frequencyEnd = 800.f;
    sound.layers = {layer};
    const auto samples = engine::Synthesizer(kRate).Render(sound).samples;
    // The windows run from 10% to 20% and from 80% to 90% of the sound, which keeps the attack and
    // the release out of the count. They lie 0.7 of the sound apart, so the expected ratio is
    // 4^0.7, about 2.64.
    const size_t tenth = samples.size() / 10;
    const int early = ZeroCrossings(samples, tenth, 2 * tenth);
    const int late = ZeroCrossings(samples, 8 * tenth, 9 * tenth);
    // An even glide in pitch: four times the frequency over the sound, 4^0.7 from the second tenth
    // to the ninth.
    EXPECT_NEAR(static_cast<float>(late) / static_cast<float>(early), std::pow(4.f, 0.7f), 0.15f);
}

TEST(Synthesizer, ALowPassTakesTheEdgeOffNoise) {
    engine::SoundPatch bright;
    bright.layers = {Layer(Waveform::Noise, 20000.f, 0.2f)};
    // A copy, so the low-pass is the sole difference between the two sounds.
    engine::SoundPatch dull = bright;
    dull.layers[0].lowPass = 200.f;
    // Adds up the jumps between neighbouring samples; a filter that removes high frequencies makes
    // them smaller.
    auto roughness = [](const std::vector<float>& s) {
        float sum = 0.f;
        for (size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
        return sum;
    };
    const engine::Synthesizer synthesizer(kRate);
    EXPECT_LT(roughness(synthesizer.Render(dull).samples),
              0.5f * roughness(synthesizer.Render(bright).samples));
}

TEST(Synthesizer, ASilentSoundStaysSilent) {
    engine::SoundPatch sound;
    SoundLayer layer = Layer(Waveform::Sine, 300.f, 0.1f);
    layer.gain = 0.f;
    sound.layers = {layer};
    const auto clip = engine::Synthesizer(kRate).Render(sound);
    EXPECT_FALSE(clip.samples.empty());
    EXPECT_EQ(Peak(clip.samples), 0.f);
}

// 120 beats a minute with 4 steps each give steps of 60 / 480 = 0.125 s, which is 1000 samples at
// kRate. The tests below rely on that number.
engine::MusicLoop Loop(std::string pattern, float release) {
    engine::MusicLoop loop;
    loop.tempo = 120.f;
    loop.stepsPerBeat = 4;
    engine::MusicTrack track;
    track.layers = {Layer(Waveform::Sine, 440.f, release)};
    track.pattern = std::move(pattern);
    loop.tracks = {track};
    return loop;
}

TEST(Synthesizer, ALoopIsExactlyItsStepsLong) {
    // Each hit lasts 0.002 + 0.05 s, about 416 samples, and so ends within its own step. The
    // second hit starts at sample 4000, which leaves 1000 to 4000 for the rests.
    const auto clip = engine::Synthesizer(kRate).Render(Loop("A4 . . . x . . .", 0.05f));
    EXPECT_EQ(clip.samples.size(), static_cast<size_t>(8 * 0.125f * kRate));
    EXPECT_NEAR(Peak(clip.samples), 0.6f, 1e-5f);
    EXPECT_EQ(Peak(clip.samples, 1000, 4000), 0.f) << "the rests are silent";
}

TEST(Synthesizer, ANoteRingingPastTheEndOfTheLoopCarriesOnAtItsStart) {
    // A long note on the last step: its tail must sound at the start of the next pass.
    const auto clip = engine::Synthesizer(kRate).Render(Loop(". . . A4", 0.3f));
    // The note starts at sample 3000 and rings for about 2416, past the loop's end at 4000. The
    // remaining 1416 or so wrap round into the first two steps, so the third step, 2000 to 3000,
    // must be silent.
    const size_t step = static_cast<size_t>(0.125f * kRate);
    EXPECT_GT(Peak(clip.samples, 0, step), 0.05f);
    EXPECT_EQ(Peak(clip.samples, 2 * step, 3 * step), 0.f);
}

TEST(Synthesizer, NotesTransposeTheAuthoredLayer) {
    const engine::Synthesizer synthesizer(kRate);
    const auto a4 = synthesizer.Render(Loop("A4 . . .", 0.5f)).samples;
    const auto a5 = synthesizer.Render(Loop("A5 . . .", 0.5f)).samples;
    // 2000 samples are a quarter of a second: about 220 crossings for 440 Hz and 440 for 880 Hz.
    const int low = ZeroCrossings(a4, 0, 2000);
    const int high = ZeroCrossings(a5, 0, 2000);
    EXPECT_NEAR(static_cast<float>(high) / static_cast<float>(low), 2.f, 0.1f) << "an octave up";
}

}  // namespace
