/*
 * Checks that rendered sounds are kept in a cache folder, reused by later runs, and rendered again
 * when their parameters change or the stored file is damaged. A fresh audio object stands for each
 * run of the game, so the folder is what links one run to the next. To tell a cached clip from a
 * rendered one, the tests overwrite the stored samples with a short marker: getting the marker
 * back means the cache was read, getting the synthesizer's samples means it was not.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/BakeCache.h"
#include "engine/core/Log.h"
#include "engine/services/TestDirectory.h"

namespace {

using engine::Audio;
using engine::BakeCache;
using engine::testing_support::TestDirectory;
namespace fs = std::filesystem;

// Builds a new library with equal contents on each call. Two calls therefore lead to the same
// cache entries, and a test can alter one copy without touching another.
std::shared_ptr<engine::SoundLibrary> BakedLibrary() {
    engine::SoundLayer layer;
    layer.frequency = 600.f;
    layer.release = 0.05f;
    auto library = std::make_shared<engine::SoundLibrary>();
    engine::SoundPatch tap;
    tap.name = "Tap";
    tap.layers = {layer};
    library->sounds = {tap};
    engine::MusicLoop city;
    city.name = "City";
    engine::MusicTrack track;
    track.layers = {layer};
    track.pattern = "A4 . C5 .";
    city.tracks = {track};
    library->music = {city};
    return library;
}

// The clip one Audio (one run of the game) renders of `name`, from `library`.
std::vector<float> ClipOf(const std::shared_ptr<engine::SoundLibrary>& library, const char* name) {
    Audio audio;
    audio.AddLibrary(library);
    const auto clip = audio.Clip(name);
    // An unknown name gives an empty vector, which fails the comparisons instead of crashing.
    return clip ? clip->samples : std::vector<float>{};
}

// The expected samples, taken straight from the synthesizer without an audio object. Effects are
// looked up first; a name that is no effect must be a music loop, because that result is
// dereferenced unchecked.
std::vector<float> Rendered(const engine::SoundLibrary& library, const char* name) {
    const engine::Synthesizer synthesizer(engine::Mixer::kSampleRate);
    if (const auto* sound = library.FindSound(name)) return synthesizer.Render(*sound).samples;
    return synthesizer.Render(*library.FindMusic(name)).samples;
}

// Two samples, far fewer than even a 0.05 s sound has, so the marker cannot be mistaken for a
// rendered clip.
const std::vector<float> kMarked{0.25f, -0.25f};

// Replaces the one entry in `folder` with other samples under the same key: what a later run
// hears if it reads the cache back.
void MarkTheEntry(const fs::path& folder) {
    // A failed assertion in this helper ends the helper and marks the test as failed, but the
    // calling test carries on.
    const auto files = TestDirectory::Entries(folder);
    ASSERT_EQ(files.size(), 1u);
    // The entry starts with its layout mark, its version and the key's length, then the key.
    const std::string bytes = TestDirectory::ReadText(folder / files.front());
    uint32_t keyLength = 0;
    ASSERT_GT(bytes.size(), 12u);
    // The length sits at byte 8, after two four-byte fields, and the key begins at byte 12. A
    // 40-byte key would fill bytes 12 to 51.
    std::memcpy(&keyLength, bytes.data() + 8, sizeof keyLength);
    std::vector<uint8_t> raw(sizeof(float) * kMarked.size());
    std::memcpy(raw.data(), kMarked.data(), raw.size());
    ASSERT_TRUE(BakeCache::Store(bytes.substr(12, keyLength), raw));
    // The same file name as before shows that the entry was replaced and not joined by a second
    // one.
    ASSERT_EQ(TestDirectory::Entries(folder), files);
}

class AudioBake : public testing::Test {
  protected:
    TestDirectory dir;
    fs::path folder = dir / "cache";
    // Declared last, since it needs the folder path, and so it ends before the directory object
    // does.
    BakeCache::FolderScope scope{folder};
};

TEST_F(AudioBake, AClipIsRenderedOnceThenReadBackByLaterRuns) {
    const auto library = BakedLibrary();
    for (const char* name : {"Tap", "City"}) {
        // Leaves one entry per round, which the marking helper insists on. The cache has to create
        // the folder again by itself.
        fs::remove_all(folder);
        EXPECT_EQ(ClipOf(library, name), Rendered(*library, name)) << name;
        MarkTheEntry(folder);
        EXPECT_EQ(ClipOf(library, name), kMarked) << name << " was not read back";
    }
}

TEST_F(AudioBake, ChangedParametersRenderTheClipAgain) {
    struct Case {
        const char* what;
        const char* name;
        std::function<void(engine::SoundLibrary&)> change;
    };
    const Case cases[] = {
        {"effect layer frequency", "Tap", [](auto& l) { l.sounds[0].layers[0].frequency = 610.f; }},
        {"effect layer release", "Tap", [](auto& l) { l.sounds[0].layers[0].release = 0.06f; }},
        {"effect layer wave", "Tap", [](auto& l) { l.sounds[0].layers[0].wave = engine::Waveform::Saw; }},
        {"effect vibrato", "Tap", [](auto& l) { l.sounds[0].layers[0].vibratoDepth = 0.5f; }},
        {"effect peak", "Tap", [](auto& l) { l.sounds[0].peak = 0.5f; }},
        {"a second layer", "Tap", [](auto& l) { l.sounds[0].layers.push_back(l.sounds[0].layers[0]); }},
        {"loop tempo", "City", [](auto& l) { l.music[0].tempo = 100.f; }},
        {"loop steps per beat", "City", [](auto& l) { l.music[0].stepsPerBeat = 2; }},
        {"loop pattern", "City", [](auto& l) { l.music[0].tracks[0].pattern = "A4 . D5 ."; }},
        {"loop track gain", "City", [](auto& l) { l.music[0].tracks[0].gain = 0.5f; }},
        {"loop layer low-pass", "City", [](auto& l) { l.music[0].tracks[0].layers[0].lowPass = 900.f; }},
    };
    // The unchanged library fills the cache and its entry is marked, then a copy with one
    // difference asks for the same name. A parameter missing from the key would hand back the
    // marker here.
    for (const Case& c : cases) {
        fs::remove_all(folder);
        ClipOf(BakedLibrary(), c.name);
        MarkTheEntry(folder);
        auto changed = BakedLibrary();
        c.change(*changed);
        EXPECT_EQ(ClipOf(changed, c.name), Rendered(*changed, c.name)) << c.what;
    }
}

TEST_F(AudioBake, ADamagedEntryIsLoggedRenderedAgainAndReplaced) {
    const auto library = BakedLibrary();
    const std::vector<float> fresh = ClipOf(library, "City");
    const auto files = TestDirectory::Entries(folder);
    ASSERT_EQ(files.size(), 1u);
    const fs::path entry = folder / files.front();
    std::string bytes = TestDirectory::ReadText(entry);
    // Three bytes are less than one float, so the file keeps its beginning but its last sample is
    // incomplete.
    TestDirectory::WriteText(entry, bytes.substr(0, bytes.size() - 3));
    std::vector<std::string> warnings;
    engine::Log::SetSink([&](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Warning) warnings.push_back(line);
    });
    EXPECT_EQ(ClipOf(library, "City"), fresh);
    // The sink writes to a local vector, so it is taken off once the one load of interest is done.
    engine::Log::SetSink({});
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(entry.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("City"), std::string::npos) << warnings[0];
    EXPECT_EQ(TestDirectory::ReadText(entry), bytes) << "the entry is whole again";
}

}  // namespace
