/*
 * Turns track patterns into one pitch ratio per step and compares them with a table of semitones,
 * then checks that unreadable patterns are refused with the failing step named in the error. Both
 * tests set nothing but the pattern of a fresh track and hand Steps an empty list and an empty
 * error to fill.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/MusicTrack.h"

namespace {

struct StepCase {
    const char* pattern;
    std::vector<float> semitonesFromA4;  // NAN for a rest, 0 for "x" and A4
};

// Twelve semitones double the ratio, so C4, nine below A4, gives 2^(-9/12), about 0.595. A rest
// needs NAN because 0 already stands for the unchanged pitch, ratio 1.
float Ratio(float semitones) {
    return std::isnan(semitones) ? 0.f : std::pow(2.f, semitones / 12.f);
}

TEST(MusicTrack, ReadsNotesDrumHitsAndRests) {
    const StepCase cases[] = {
        {"A4", {0.f}},
        {"C4 . x", {-9.f, NAN, 0.f}},
        {"F#4 Bb2", {-3.f, -23.f}},
        {"  E5   .  ", {7.f, NAN}},
        {"C0 B8", {-57.f, 50.f}},
    };
    for (const StepCase& c : cases) {
        engine::MusicTrack track;
        track.pattern = c.pattern;
        std::vector<float> ratios;
        std::string error;
        ASSERT_TRUE(track.Steps(ratios, error)) << c.pattern << ": " << error;
        ASSERT_EQ(ratios.size(), c.semitonesFromA4.size()) << c.pattern;
        for (size_t i = 0; i < ratios.size(); ++i) {
            EXPECT_NEAR(ratios[i], Ratio(c.semitonesFromA4[i]), 1e-4f) << c.pattern << " step " << i;
        }
    }
}

TEST(MusicTrack, NamesTheStepItCannotRead) {
    // Steps count from 1 and rests count too, which makes the lower-case c# in "C4 . c#" step 3.
    const std::pair<const char*, const char*> cases[] = {
        {"C4 H4", "step 2 'H4'"},  {"C4 . c#", "step 3 'c#'"}, {"C44", "step 1 'C44'"},
        {"A4 - A4", "step 2 '-'"}, {"", "no steps"},           {"   ", "no steps"},
    };
    for (const auto& [pattern, expected] : cases) {
        engine::MusicTrack track;
        track.pattern = pattern;
        std::vector<float> ratios;
        std::string error;
        EXPECT_FALSE(track.Steps(ratios, error)) << pattern;
        EXPECT_NE(error.find(expected), std::string::npos) << pattern << ": " << error;
    }
}

}  // namespace
