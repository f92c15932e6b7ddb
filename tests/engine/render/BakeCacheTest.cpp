/*
 * Checks the on-disk cache for baked data and the two users of it tested here, generated shapes
 * and font atlases. The fixture points the cache at a folder of its own, so a test can count,
 * read, damage and time the entry files there. Shape and font tests make something, let it go,
 * then ask for it again, so that the second answer has to come from disk. Damaged entries must
 * read as missing, be reported where the log is watched, and be replaced by good ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/BakeCache.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/ShapeGenerator.h"
#include "engine/services/TestDirectory.h"

namespace {

using engine::BakeCache;
using engine::testing_support::TestDirectory;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an empty
// string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream closes on return, so the next load sees all the bytes.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class BakeCacheFolder : public testing::Test {
  protected:
    // The order of these members matters: the folder path is built from the directory, and the
    // scope from the path. They are destroyed in reverse, so the cache stops using the folder
    // before the directory object goes.
    TestDirectory dir;
    fs::path folder = dir / "cache";
    BakeCache::FolderScope scope{folder};
};

TEST_F(BakeCacheFolder, StoredBytesComeBackUnderTheirKeyOnly) {
    // Includes 0 and 255, so an entry handled as text or ended at a zero byte would not compare
    // equal.
    const std::vector<uint8_t> bytes{1, 2, 3, 0, 255};
    ASSERT_TRUE(BakeCache::Store("shape Circle 64", bytes));
    std::vector<uint8_t> loaded;
    ASSERT_TRUE(BakeCache::Load("shape Circle 64", loaded));
    EXPECT_EQ(loaded, bytes);
    EXPECT_FALSE(BakeCache::Load("shape Circle 65", loaded));
}

TEST_F(BakeCacheFolder, DamagedEntriesReadAsMissingAndAreReported) {
    const std::string key = "font sample";
    ASSERT_TRUE(BakeCache::Store(key, std::vector<uint8_t>(64, 7)));
    const fs::path entry = BakeCache::EntryPath(key);
    // Kept as the starting point for each case. The damage functions take it by value, so one
    // case's damage never carries over to the next.
    const std::string good = ReadBytes(entry);
    struct Case {
        const char* what;
        std::function<std::string(std::string)> damage;
    };
    const Case cases[] = {
        {"empty file", [](std::string) { return std::string(); }},
        {"cut short", [](std::string s) { return s.substr(0, s.size() - 1); }},
        {"a byte more", [](std::string s) { return s + "x"; }},
        {"payload changed",
         [](std::string s) {
             // Flips one bit and keeps the length, so a check of sizes alone would not notice.
             s.back() ^= 1;
             return s;
         }},
        {"other layout",
         [](std::string s) {
             s[0] = 'X';
             return s;
         }},
        {"other key of the same length",
         [](std::string s) {
             // The length stays the same here too, so the stored key itself has to be compared,
             // not just its size.
             s[12] ^= 1;
             return s;
         }},
    };
    std::vector<std::string> warnings;
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { warnings.push_back(line); });
    for (const Case& c : cases) {
        // Emptied for each case, because each damaged file must give exactly one warning, naming
        // the entry's path.
        warnings.clear();
        WriteBytes(entry, c.damage(good));
        std::vector<uint8_t> loaded;
        EXPECT_FALSE(BakeCache::Load(key, loaded)) << c.what;
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_NE(warnings[0].find(entry.string()), std::string::npos) << c.what << ": " << warnings[0];
    }
    warnings.clear();
    // An entry that isn't there is an ordinary miss: the load fails as before, but nothing may be
    // logged.
    fs::remove(entry);
    std::vector<uint8_t> loaded;
    EXPECT_FALSE(BakeCache::Load(key, loaded));
    engine::Log::SetSink({});
    EXPECT_TRUE(warnings.empty()) << "a missing entry is no damage: " << warnings.front();
}

TEST(BakeCache, WithoutAFolderNothingIsKept) {
    // An empty path turns the cache off, so storing reports failure as well as loading.
    BakeCache::FolderScope off{fs::path()};
    EXPECT_FALSE(BakeCache::Store("anything", {1}));
    std::vector<uint8_t> loaded;
    EXPECT_FALSE(BakeCache::Load("anything", loaded));
}

TEST_F(BakeCacheFolder, TheFolderIsPutBackWhenTheScopeEnds) {
    {
        // The inner scope takes over from the fixture's, and its end must bring back the fixture's
        // folder, not clear it.
        BakeCache::FolderScope inner{dir / "other"};
        EXPECT_EQ(BakeCache::Folder(), dir / "other");
    }
    EXPECT_EQ(BakeCache::Folder(), folder);
}

// The coverage a white shape keeps in its entry: the alpha of each texel.
std::vector<uint8_t> AlphaOf(const engine::Texture& texture) {
    std::vector<uint8_t> alpha;
    // Pixels are four bytes each with alpha last, so the alphas are at 3, 7, 11 and so on.
    for (size_t i = 3; i < texture.Pixels().size(); i += 4) alpha.push_back(texture.Pixels()[i]);
    return alpha;
}

TEST_F(BakeCacheFolder, AShapeIsDrawnOnceThenReadBack) {
    // Must match the key the generator builds, character for character. The last part is the
    // radius as a hexadecimal float: 1.25 * 8 = 10.
    const std::string key = "shape 2 RoundedRect 48x32 0x1.4p+3";
    // Only the alphas are kept. The texture goes at the end of the statement, so the later call
    // can't be answered by sharing one still in use.
    const std::vector<uint8_t> drawn = AlphaOf(*engine::ShapeGenerator::RoundedRect(48, 32, 10.f));
    const auto files = TestDirectory::Entries(folder);
    ASSERT_EQ(files.size(), 1u);
    // The entry is what a later start shows: overwrite it with other coverage of the same key and
    // size, and that comes back instead of a fresh drawing.
    std::vector<uint8_t> stored;
    ASSERT_TRUE(BakeCache::Load(key, stored));
    EXPECT_EQ(stored, drawn);
    const std::vector<uint8_t> marked(stored.size(), 9);
    ASSERT_TRUE(BakeCache::Store(key, marked));
    const auto again = engine::ShapeGenerator::RoundedRect(48, 32, 10.f);
    EXPECT_EQ(AlphaOf(*again), marked);
    // The entry holds a single byte per texel, so the white has to be filled in on loading.
    EXPECT_EQ(again->GetPixel(3, 3), engine::Color(1.f, 1.f, 1.f, 9.f / 255.f))
        << "white, only its alpha kept";
    // Other inputs are another entry.
    EXPECT_NE(AlphaOf(*engine::ShapeGenerator::RoundedRect(48, 32, 12.f)), marked);
}

TEST_F(BakeCacheFolder, AShapeInUseIsSharedNotMadeAgain) {
    // Held for the whole test, so the same request must give this very object. Another size value
    // or another shape must not.
    const auto first = engine::ShapeGenerator::Ring(64, 6.f);
    EXPECT_EQ(engine::ShapeGenerator::Ring(64, 6.f), first);
    EXPECT_NE(engine::ShapeGenerator::Ring(64, 7.f), first);
    EXPECT_NE(engine::ShapeGenerator::Circle(64), first);
}

TEST_F(BakeCacheFolder, ACorruptShapeEntryIsDrawnAgainAndReplaced) {
    const std::vector<uint8_t> fresh = engine::ShapeGenerator::Circle(40)->Pixels();
    const auto files = TestDirectory::Entries(folder);
    ASSERT_EQ(files.size(), 1u);
    const fs::path entry = folder / files.front();
    std::string bytes = ReadBytes(entry);
    // XOR with a non-zero value always changes the byte, whatever it was.
    bytes[bytes.size() / 2] ^= 0x55;
    WriteBytes(entry, bytes);
    std::vector<std::string> warnings;
    engine::Log::SetSink([&](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Warning) warnings.push_back(line);
    });
    // The damaged entry is refused, so the circle is drawn again and must match the first drawing
    // exactly.
    EXPECT_EQ(engine::ShapeGenerator::Circle(40)->Pixels(), fresh);
    // Removed before the assertion below, which could leave the test early while the sink still
    // refers to the local list.
    engine::Log::SetSink({});
    EXPECT_NE(ReadBytes(entry), bytes);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(entry.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("Circle 40x40"), std::string::npos) << warnings[0];
}

// Both layouts of a text go through here with the same box, so any difference between them comes
// from the font.
std::vector<engine::GlyphQuad> LayOut(engine::Font& font, const char* text) {
    engine::TextLayoutOptions options;
    options.box = {600.f, 200.f};
    std::vector<engine::GlyphQuad> quads;
    font.Layout(text, options, quads);
    return quads;
}

void ExpectSameLayout(const std::vector<engine::GlyphQuad>& a, const std::vector<engine::GlyphQuad>& b) {
    // Stops this helper on a size mismatch, before the loop could index past the end of `b`.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].min, b[i].min) << i;
        EXPECT_EQ(a[i].max, b[i].max) << i;
        // Equal texels mean that a glyph sits at the same place in the atlas, not just on the
        // page.
        EXPECT_EQ(a[i].texelMin, b[i].texelMin) << i;
        EXPECT_EQ(a[i].texelMax, b[i].texelMax) << i;
    }
}

TEST_F(BakeCacheFolder, TheFontsGlyphsAreBakedOnceAcrossStarts) {
    std::string error;
    std::vector<engine::GlyphQuad> first;
    std::vector<uint8_t> atlas;
    {
        // The font lives only in this block. Its atlas is written by the time it is destroyed, so
        // the pixels are copied out before that.
        auto font = engine::Font::Load(engine::Font::DefaultPath(), error);
        ASSERT_TRUE(font) << error;
        first = LayOut(*font, "Level 3 complete!");
        atlas = font->Atlas()->Pixels();
    }
    ASSERT_EQ(TestDirectory::Entries(folder).size(), 1u) << "the atlas is kept when the font goes";
    const auto written = fs::last_write_time(folder / TestDirectory::Entries(folder).front());
    auto again = engine::Font::Load(engine::Font::DefaultPath(), error);
    ASSERT_TRUE(again) << error;
    // The earlier glyphs are in the atlas before anything is laid out.
    EXPECT_EQ(again->Atlas()->Pixels(), atlas);
    ExpectSameLayout(LayOut(*again, "Level 3 complete!"), first);
    // The font is let go before the time is compared, since that is when a changed atlas would be
    // saved.
    again.reset();
    EXPECT_EQ(fs::last_write_time(folder / TestDirectory::Entries(folder).front()), written)
        << "nothing new was baked, so nothing is written";
}

TEST_F(BakeCacheFolder, AFontAtlasThatDoesNotReadBackIsBakedAgain) {
    std::string error;
    std::vector<engine::GlyphQuad> first;
    {
        auto font = engine::Font::Load(engine::Font::DefaultPath(), error);
        ASSERT_TRUE(font) << error;
        first = LayOut(*font, "Gems 120");
    }
    const fs::path entry = folder / TestDirectory::Entries(folder).front();
    std::string bytes = ReadBytes(entry);
    // Keeps the first third of the entry. Loading the font must still succeed, with the glyphs
    // baked again as they are needed.
    WriteBytes(entry, bytes.substr(0, bytes.size() / 3));
    auto font = engine::Font::Load(engine::Font::DefaultPath(), error);
    ASSERT_TRUE(font) << error;
    ExpectSameLayout(LayOut(*font, "Gems 120"), first);
    font.reset();
    // Compared byte for byte, so baking the same text again must give an identical file.
    EXPECT_EQ(ReadBytes(entry), bytes) << "the entry is whole again";
}

TEST(FontFile, AFileTooShortToBeAFontIsRefusedByName) {
    TestDirectory dir;
    // Four bytes can hold the tag that opens some TrueType files but nothing after it, so a check
    // of the tag alone would not be enough.
    for (const char* bytes : {"", "true"}) {
        WriteBytes(dir / "broken.ttf", bytes);
        std::string error;
        EXPECT_FALSE(engine::Font::Load(dir / "broken.ttf", error)) << '"' << bytes << '"';
        EXPECT_NE(error.find("broken.ttf"), std::string::npos) << error;
    }
}

}  // namespace
