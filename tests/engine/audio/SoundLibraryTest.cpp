/*
 * Reads sound libraries from JSON text and checks both the values that come out and the errors
 * reported for broken content. ReadLibrary does the reading for both halves: one test looks up a
 * sound and a music loop in a valid document, while the parameterised suite reads one broken
 * document per case and searches the errors for the expected one. The broken texts are built
 * beforehand as long-lived strings, because the cases hold bare pointers to them.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioTypes.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/TypeRegistry.h"

namespace {

struct Read {
    std::shared_ptr<const engine::SoundLibrary> library;
    engine::ContentErrors errors;
};

// The text must be well-formed JSON, since json::parse throws on anything else; the cases break
// the content, not the syntax. The audio types are registered before the reader gets the registry,
// and the name given to the reader comes back as the file in the errors.
Read ReadLibrary(const std::string& text) {
    engine::TypeRegistry types;
    engine::RegisterAudioTypes(types);
    engine::ContentReader reader("audio/Test", types, nullptr);
    Read read;
    read.library = engine::SoundLibrary::Read(nlohmann::json::parse(text), reader);
    // The reader gathers problems while the library is being read, so they are fetched after Read
    // has returned.
    read.errors = reader.Errors();
    return read;
}

TEST(SoundLibrary, ReadsSoundsAndMusicByName) {
    const Read read = ReadLibrary(R"({
      "sounds": [ { "name": "Tap", "peak": 0.4, "pitchVariation": 2,
                    "layers": [ { "wave": "Square", "frequency": 900, "frequencyEnd": 600, "release": 0.05 } ] } ],
      "music": [ { "name": "City", "tempo": 100, "stepsPerBeat": 2,
                   "tracks": [ { "pattern": "C3 . x", "gain": 0.5,
                                 "layers": [ { "wave": "Noise", "frequency": 8000, "lowPass": 3000 } ] } ] } ] })");
    // Checked first and with ASSERT, as the lines below dereference the library.
    ASSERT_TRUE(read.errors.empty()) << engine::FormatErrors(read.errors);
    const engine::SoundPatch* tap = read.library->FindSound("Tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_FLOAT_EQ(tap->peak, 0.4f);
    EXPECT_EQ(tap->layers.at(0).wave, engine::Waveform::Square);
    EXPECT_FLOAT_EQ(tap->layers.at(0).frequencyEnd, 600.f);
    const engine::MusicLoop* city = read.library->FindMusic("City");
    ASSERT_NE(city, nullptr);
    // 100 beats a minute with 2 steps each make 200 steps, so one step lasts 60 / 200 = 0.3 s.
    EXPECT_FLOAT_EQ(city->StepSeconds(), 0.3f);
    EXPECT_EQ(city->tracks.at(0).layers.at(0).wave, engine::Waveform::Noise);
    EXPECT_EQ(read.library->FindSound("City"), nullptr) << "a loop is not an effect";
}

// The members are borrowed pointers, so what they point to must outlive the test run. The path is
// a JSON pointer with list positions counted from 0, and the message is just a part of the
// expected text.
struct BrokenCase {
    const char* name;
    const char* document;
    const char* path;
    const char* message;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenLibrary : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLibrary, IsReportedWithWhatAndWhere) {
    const BrokenCase& c = GetParam();
    const Read read = ReadLibrary(c.document);
    bool found = false;
    for (const auto& e : read.errors) {
        // A single error has to match in file, exact path and part of its message at once; further
        // errors beside it do not fail the case.
        found |= e.file == "audio/Test" && e.path == c.path && e.message.find(c.message) != std::string::npos;
    }
    EXPECT_TRUE(found) << "expected '" << c.message << "' at " << c.path << ", got:\n"
                       << engine::FormatErrors(read.errors);
}

constexpr const char* kLayer = R"({ "frequency": 440 })";

// Takes one sound, or several already joined by commas as in kTwice.
std::string Sounds(const std::string& sound) {
    return R"({ "sounds": [ )" + sound + " ] }";
}

// These texts live at namespace scope because the cases keep their c_str(); a pointer into a
// temporary string would dangle by the time the test ran.
const std::string kUnknownField = Sounds(R"({ "name": "A", "layers": [ { "frequncy": 440 } ] })");
const std::string kNoLayers = Sounds(R"({ "name": "A", "layers": [] })");
const std::string kNoName = Sounds(std::string(R"({ "layers": [ )") + kLayer + " ] }");
// The first use of a name is accepted, so the error is expected at the second sound,
// /sounds/1/name.
const std::string kTwice = Sounds(std::string(R"({ "name": "A", "layers": [ )") + kLayer + R"( ] },
                                              { "name": "A", "layers": [ )" +
                                  kLayer + " ] }");
const std::string kZeroFrequency = Sounds(R"({ "name": "A", "layers": [ { "frequency": 0 } ] })");
const std::string kLoudLayer = Sounds(R"({ "name": "A", "layers": [ { "gain": 2 } ] })");
const std::string kNegativeTime = Sounds(R"({ "name": "A", "layers": [ { "release": -1 } ] })");
// Two zero times leave the layer without any length; the error is expected at the release.
const std::string kNoTime = Sounds(R"({ "name": "A", "layers": [ { "attack": 0, "release": 0 } ] })");
const std::string kPeak =
    Sounds(std::string(R"({ "name": "A", "peak": 1.5, "layers": [ )") + kLayer + " ] }");
const std::string kWave = Sounds(R"({ "name": "A", "layers": [ { "wave": "Sinus" } ] })");
const std::string kPattern = std::string(R"({ "music": [ { "name": "M", "tracks": [ { "pattern": "C3 Q3",
                                 "layers": [ )") +
                             kLayer + " ] } ] } ] }";
const std::string kTempo =
    std::string(R"({ "music": [ { "name": "M", "tempo": 0, "tracks": [ { "pattern": "x",
                                 "layers": [ )") +
    kLayer + " ] } ] } ] }";
const std::string kNoTracks = R"({ "music": [ { "name": "M", "tracks": [] } ] })";

// The first string also becomes part of the test's name, so it must be unique and consist of
// letters, digits or underscores. An empty path, as in NotAnObject, points at the whole document.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLibrary,
    testing::Values(
        BrokenCase{"NotAnObject", "[1, 2]", "", "expected a sound library"},
        BrokenCase{"UnknownField", kUnknownField.c_str(), "/sounds/0/layers/0/frequncy", "frequncy"},
        BrokenCase{"NoLayers", kNoLayers.c_str(), "/sounds/0/layers", "at least one layer"},
        BrokenCase{"NoName", kNoName.c_str(), "/sounds/0/name", "needs a name"},
        BrokenCase{"NamedTwice", kTwice.c_str(), "/sounds/1/name", "'A' is named twice"},
        BrokenCase{"ZeroFrequency", kZeroFrequency.c_str(), "/sounds/0/layers/0/frequency", "above 0"},
        BrokenCase{"LoudLayer", kLoudLayer.c_str(), "/sounds/0/layers/0/gain", "between 0 and 1"},
        BrokenCase{"NegativeTime", kNegativeTime.c_str(), "/sounds/0/layers/0/release", "0 and 30"},
        BrokenCase{"NoTime", kNoTime.c_str(), "/sounds/0/layers/0/release", "no time at all"},
        BrokenCase{"Peak", kPeak.c_str(), "/sounds/0/peak", "at most 1"},
        BrokenCase{"Wave", kWave.c_str(), "/sounds/0/layers/0/wave", "'Sinus' is not one of"},
        BrokenCase{"Pattern", kPattern.c_str(), "/music/0/tracks/0/pattern", "step 2 'Q3'"},
        BrokenCase{"Tempo", kTempo.c_str(), "/music/0/tempo", "between 20 and 400"},
        BrokenCase{"NoTracks", kNoTracks.c_str(), "/music/0/tracks", "at least one track"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
