/*
 * Exercises PreferencesStore against real files: typed values are set, saved as JSON in a per-test
 * directory, and read back through a second store opened on the same path. Reading through a fresh
 * store is what proves a value reached the disk and did not merely stay in memory. LogCapture is
 * created at the point from which warnings count, so a test can demand exactly one or none. Two
 * parameterised suites cover refused values and whether a save touches the file; the remaining
 * tests cover deletion, directories, temp files and the write event.
 */
#include "engine/services/PreferencesStore.h"

#include "engine/services/LogCapture.h"
#include "engine/services/TestDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing_support::LogCapture;
using testing_support::TestDirectory;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

std::filesystem::path PreferencesFile(const std::filesystem::path& dir) {
    return dir / PreferencesStore::kFileName;
}

// Exposes the bit pattern so that comparisons are exact. With == on floats, -0.0f equals 0.0f, so
// a store that lost the sign of zero would pass unnoticed.
uint32_t Bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

// Picks the setter from the alternative the variant holds, so one table can drive the three typed
// setters. The last line needs no check: with int and float ruled out only a string is left.
void Store(PreferencesStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) return store.SetFloat(key, *f);
    store.SetString(key, std::get<std::string>(value));
}

// Reading with the right getter yields the value exactly; the two other getters yield their default.
void ExpectHolds(const PreferencesStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    // These defaults must differ from the values in RoundTripValues. If a stored int were -77, a
    // getter that wrongly fell back to its default would look correct.
    constexpr int kIntDefault = -77;
    constexpr float kFloatDefault = -7.5f;
    const std::string kStringDefault = "fallback";
    // A failed ASSERT only leaves this helper. The caller's loop carries on with the next key, and
    // the trace above tells which key failed.
    ASSERT_TRUE(store.HasKey(key));
    const int* i = std::get_if<int>(&value);
    const float* f = std::get_if<float>(&value);
    const std::string* s = std::get_if<std::string>(&value);
    EXPECT_EQ(store.GetInt(key, kIntDefault), i ? *i : kIntDefault);
    // For a key holding an int or a string, f is null and the expected bits are those of -7.5f, so
    // the stored number must not be converted to float.
    EXPECT_EQ(Bits(store.GetFloat(key, kFloatDefault)), Bits(f ? *f : kFloatDefault));
    EXPECT_EQ(store.GetString(key, kStringDefault), s ? *s : kStringDefault);
}

// Holds the values most likely to be damaged by a text format: integer limits, the smallest
// subnormal float, negative zero, a float with no fraction, characters that JSON must escape,
// non-ASCII keys and text, an empty string and an empty key. Keys must stay unique, since a
// repeated key would overwrite the earlier entry before it is checked.
const std::vector<std::pair<std::string, Value>>& RoundTripValues() {
    static const std::vector<std::pair<std::string, Value>> values = {
        {"Currency", 5},
        {"Lowest", INT_MIN},
        {"Highest", INT_MAX},
        {"Zero", 0},
        {"Volume", 0.1f},
        {"Whole", 1.0f},
        {"Third", 1.0f / 3.0f},
        {"Largest", std::numeric_limits<float>::max()},
        {"Smallest", std::numeric_limits<float>::denorm_min()},
        {"NegativeZero", -0.0f},
        {"Name", std::string("Ana")},
        {"Blank", std::string()},
        {"Escapes", std::string("quote \" backslash \\ newline \n tab \t")},
        {"Ünïcødé ✓", std::string("Fäust 🥊")},
        {"", std::string("empty key")},
    };
    return values;
}

TEST(PreferencesStoreTest, EveryTypeSurvivesAReopenWithItsTypeAndExactValue) {
    TestDirectory dir;
    LogCapture log;
    {
        PreferencesStore store(dir.Path());
        for (const auto& [key, value] : RoundTripValues()) Store(store, key, value);
        // The values are checked before saving too, which separates a fault in the setters or
        // getters from one in writing or parsing the file.
        for (const auto& [key, value] : RoundTripValues()) ExpectHolds(store, key, value);
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore reopened(dir.Path());
    for (const auto& [key, value] : RoundTripValues()) ExpectHolds(reopened, key, value);
    EXPECT_FALSE(reopened.HasKey("Missing"));
    EXPECT_EQ(reopened.GetInt("Missing", 3), 3);
    EXPECT_THAT(log.Warnings(), ::testing::IsEmpty());
}

// Pins the file format itself, which a round trip cannot do: a store that wrote and read the same
// wrong layout would still pass the reopen test.
TEST(PreferencesStoreTest, FileTagsEachValueWithItsTypeAndWritesFloatsShortest) {
    TestDirectory dir;
    PreferencesStore store(dir.Path());
    store.SetInt("Currency", 5);
    store.SetFloat("Volume", 0.1f);
    store.SetFloat("Whole", 2.0f);
    store.SetString("Name", "Ana");
    ASSERT_TRUE(store.Save());

    // Comparing parsed JSON leaves key order and whitespace free. It still catches long floats:
    // 0.1f widened to double is about 0.10000000149, which is not equal to the double parsed from
    // 0.1.
    const Json file = Json::parse(TestDirectory::ReadText(PreferencesFile(dir.Path())));
    EXPECT_EQ(file, Json::parse(R"({"Currency": {"int": 5}, "Volume": {"float": 0.1},
                                    "Whole": {"float": 2.0}, "Name": {"string": "Ana"}})"));
    // The equality above cannot see this, because nlohmann::json treats the numbers 2 and 2.0 as
    // equal. The number's own type has to be asked for.
    EXPECT_TRUE(file["Whole"]["float"].is_number_float());
    EXPECT_TRUE(file["Currency"]["int"].is_number_integer());
}

// Runs four stores in turn on one directory. Each scope closes its store before the next one
// opens, so a later store sees only what the file holds.
TEST(PreferencesStoreTest, DeletionsPersistAcrossReopen) {
    TestDirectory dir;
    {
        PreferencesStore store(dir.Path());
        store.SetInt("Coins", 1);
        store.SetFloat("Volume", 0.5f);
        store.SetString("Name", "Ana");
        ASSERT_TRUE(store.Save());
    }
    {
        PreferencesStore store(dir.Path());
        store.DeleteKey("Volume");
        // Deleting a key that was never set must be harmless, and the save that follows must still
        // succeed.
        store.DeleteKey("NeverSet");
        EXPECT_FALSE(store.HasKey("Volume"));
        EXPECT_EQ(store.GetFloat("Volume", 2.0f), 2.0f);
        ASSERT_TRUE(store.Save());
    }
    {
        PreferencesStore store(dir.Path());
        EXPECT_EQ(store.GetInt("Coins"), 1);
        EXPECT_FALSE(store.HasKey("Volume"));
        EXPECT_EQ(store.GetString("Name"), "Ana");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("Coins"));
        EXPECT_FALSE(store.HasKey("Name"));
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore store(dir.Path());
    EXPECT_FALSE(store.HasKey("Coins"));
    EXPECT_FALSE(store.HasKey("Name"));
    // After DeleteAll the file remains and holds an empty object; it is not removed or left blank.
    EXPECT_EQ(Json::parse(TestDirectory::ReadText(PreferencesFile(dir.Path()))), Json::object());
}

// Save is never called here. Open has to flush the 3 into the first directory before switching,
// and the destructor has to flush the 4 into the second.
TEST(PreferencesStoreTest, PendingChangesAreSavedWhenTheStoreClosesOrMovesOn) {
    TestDirectory first;
    TestDirectory second;
    {
        PreferencesStore store(first.Path());
        store.SetInt("Coins", 3);
        store.Open(second.Path());
        // Open also drops the values of the directory it leaves; otherwise Coins would leak from
        // the first file into the second.
        EXPECT_FALSE(store.HasKey("Coins"));
        store.SetInt("Coins", 4);
    }
    EXPECT_EQ(PreferencesStore(first.Path()).GetInt("Coins"), 3);
    EXPECT_EQ(PreferencesStore(second.Path()).GetInt("Coins"), 4);
}

TEST(PreferencesStoreTest, CreatesAMissingDataDirectory) {
    TestDirectory root;
    // Two levels are missing below root, so creating just the last directory would not be enough.
    const std::filesystem::path data = root / "nested" / "fistfall";
    {
        PreferencesStore store(data);
        store.SetInt("Coins", 8);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(PreferencesFile(data)));
    EXPECT_EQ(PreferencesStore(data).GetInt("Coins"), 8);
}

TEST(PreferencesStoreTest, LeftoverTempFileFromAKillDoesNotDisturbTheStore) {
    TestDirectory dir;
    {
        PreferencesStore store(dir.Path());
        store.SetInt("Coins", 1);
        ASSERT_TRUE(store.Save());
    }
    // Imitates a write cut off halfway: the JSON stops inside a value and cannot be parsed. The
    // store must read only prefs.json and stay silent about this neighbour.
    TestDirectory::WriteText(dir / "prefs.json.tmp", R"({"Coins": {"in)");
    LogCapture log;
    PreferencesStore store(dir.Path());
    EXPECT_EQ(store.GetInt("Coins"), 1);
    store.SetInt("Coins", 2);
    ASSERT_TRUE(store.Save());
    // The leftover must be gone after a successful save, so the directory lists the real file and
    // nothing else.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(PreferencesStore(dir.Path()).GetInt("Coins"), 2);
    EXPECT_THAT(log.Warnings(), ::testing::IsEmpty());
}

// Separates two ways of having no directory. A store that was never opened refuses to save
// silently, while one given an empty path warns. In both, Save returns false and the values stay
// readable.
TEST(PreferencesStoreTest, WithoutADataDirectoryValuesLiveInMemory) {
    LogCapture log;
    PreferencesStore unopened;
    unopened.SetInt("Coins", 1);
    EXPECT_EQ(unopened.GetInt("Coins"), 1);
    EXPECT_FALSE(unopened.Save());
    EXPECT_THAT(log.Warnings(), ::testing::IsEmpty());

    PreferencesStore nowhere{std::filesystem::path()};
    nowhere.SetString("Name", "Ana");
    EXPECT_FALSE(nowhere.Save());
    EXPECT_FALSE(nowhere.Save());
    EXPECT_EQ(nowhere.GetString("Name"), "Ana");
    // Two failed saves add up to a single warning, so a game that saves often does not flood the
    // log. The ASSERT also guards the index below.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr("no data directory"));
}

// --- Bad values from the game

struct RejectedCase {
    const char* name;
    std::function<void(PreferencesStore&)> set;
    // Text that the single warning must contain, either the key concerned or the reason for the
    // refusal.
    const char* problem;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const RejectedCase& c, std::ostream* os) {
    *os << c.name;
}

class RejectedValue : public ::testing::TestWithParam<RejectedCase> {};

// Starts from a saved, valid state so that a refused call has something to spoil. Afterwards the
// old values must survive both in memory and on disk.
TEST_P(RejectedValue, IsRefusedWithAWarningAndTheOldValueStays) {
    TestDirectory dir;
    PreferencesStore store(dir.Path());
    store.SetFloat("Volume", 0.5f);
    store.SetString("Name", "Ana");
    ASSERT_TRUE(store.Save());

    // Created after the setup, so the count of one belongs to the refused call alone.
    LogCapture log;
    GetParam().set(store);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr(GetParam().problem));
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(store.GetString("Name"), "Ana");

    // A refusal must not block later work: a valid change still saves, and the reopened store
    // finds it next to the old values without a further warning.
    store.SetInt("Coins", 1);
    ASSERT_TRUE(store.Save());
    PreferencesStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(reopened.GetString("Name"), "Ana");
    EXPECT_EQ(reopened.GetInt("Coins"), 1);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

// The bad strings are invalid UTF-8 in two ways: \xff can never occur, and \xc3 opens a two-byte
// sequence that then ends. The second case puts the bad byte in the key, so keys are checked as
// well as values.
INSTANTIATE_TEST_SUITE_P(
    PreferencesStoreTest, RejectedValue,
    ::testing::Values(
        RejectedCase{"NaN", [](PreferencesStore& s) { s.SetFloat("Volume", std::nanf("")); }, R"("Volume")"},
        RejectedCase{
            "Infinity",
            [](PreferencesStore& s) { s.SetFloat("Volume", std::numeric_limits<float>::infinity()); },
            "non-finite"},
        RejectedCase{
            "MinusInfinity",
            [](PreferencesStore& s) { s.SetFloat("Volume", -std::numeric_limits<float>::infinity()); },
            "non-finite"},
        RejectedCase{"StringNotUtf8", [](PreferencesStore& s) { s.SetString("Name", "bad \xff byte"); },
                     R"(SetString("Name") refused a value that is not valid UTF-8)"},
        RejectedCase{"KeyNotUtf8", [](PreferencesStore& s) { s.SetString("Name\xc3", "Bea"); },
                     "valid UTF-8"}),
    [](const ::testing::TestParamInfo<RejectedCase>& info) { return std::string(info.param.name); });

// --- Flushing only what changed

struct FlushCase {
    const char* name;
    std::function<void(PreferencesStore&)> change;
    // Whether the save after the change must replace the file.
    bool writes;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const FlushCase& c, std::ostream* os) {
    *os << c.name;
}

class FlushAfterChange : public ::testing::TestWithParam<FlushCase> {};

// The test swaps the file for a sentinel behind the store's back: a save that writes replaces it,
// a save that has nothing to write leaves it.
TEST_P(FlushAfterChange, WritesOnlyWhenSomethingChanged) {
    TestDirectory dir;
    const std::filesystem::path file = PreferencesFile(dir.Path());
    PreferencesStore store(dir.Path());
    store.SetInt("Coins", 5);
    store.SetFloat("Volume", 0.5f);
    store.SetString("Name", "Ana");
    // Leaves nothing pending, so whatever the next save does is due to the case's change.
    ASSERT_TRUE(store.Save());

    const std::string sentinel = "{\"Sentinel\": {\"int\": 1}}\n";
    TestDirectory::WriteText(file, sentinel);
    GetParam().change(store);
    // Save returns true in both branches: having nothing to write counts as success.
    ASSERT_TRUE(store.Save());
    if (!GetParam().writes) {
        EXPECT_EQ(TestDirectory::ReadText(file), sentinel);
        return;
    }
    ASSERT_NE(TestDirectory::ReadText(file), sentinel);
    {
        // Compares with the live store instead of listing expected values for each case. Sentinel
        // is among the keys because the file must be written from memory as a whole; merging with
        // what was on disk would bring that key back.
        PreferencesStore reopened(dir.Path());
        for (const char* key : {"Coins", "Volume", "Name", "Extra", "Sentinel"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(reopened.HasKey(key), store.HasKey(key));
            EXPECT_EQ(reopened.GetInt(key, -1), store.GetInt(key, -1));
            EXPECT_EQ(reopened.GetFloat(key, -1.0f), store.GetFloat(key, -1.0f));
            EXPECT_EQ(reopened.GetString(key, "none"), store.GetString(key, "none"));
        }
    }
    // Plants the sentinel again to show that a successful write clears the pending state.
    TestDirectory::WriteText(file, sentinel);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(TestDirectory::ReadText(file), sentinel) << "a second save with nothing new wrote again";
}

// A change means a different stored value or type. Setting Coins to 5 again writes nothing, but
// 5.0f does, because the type tag changes from int to float. A refused NaN and the deletion of an
// absent key leave nothing to write.
INSTANTIATE_TEST_SUITE_P(
    PreferencesStoreTest, FlushAfterChange,
    ::testing::Values(
        FlushCase{"Nothing", [](PreferencesStore&) {}, false},
        FlushCase{"SameInt", [](PreferencesStore& s) { s.SetInt("Coins", 5); }, false},
        FlushCase{"SameFloat", [](PreferencesStore& s) { s.SetFloat("Volume", 0.5f); }, false},
        FlushCase{"SameString", [](PreferencesStore& s) { s.SetString("Name", "Ana"); }, false},
        FlushCase{"DeleteMissingKey", [](PreferencesStore& s) { s.DeleteKey("Extra"); }, false},
        FlushCase{"RefusedFloat", [](PreferencesStore& s) { s.SetFloat("Volume", std::nanf("")); }, false},
        FlushCase{"NewInt", [](PreferencesStore& s) { s.SetInt("Coins", 6); }, true},
        FlushCase{"NewFloat", [](PreferencesStore& s) { s.SetFloat("Volume", 0.25f); }, true},
        FlushCase{"NewString", [](PreferencesStore& s) { s.SetString("Name", "Bea"); }, true},
        FlushCase{"NewKey", [](PreferencesStore& s) { s.SetInt("Extra", 1); }, true},
        FlushCase{"SameNumberOtherType", [](PreferencesStore& s) { s.SetFloat("Coins", 5.0f); }, true},
        FlushCase{"DeleteKey", [](PreferencesStore& s) { s.DeleteKey("Name"); }, true},
        FlushCase{"DeleteAll", [](PreferencesStore& s) { s.DeleteAll(); }, true}),
    [](const ::testing::TestParamInfo<FlushCase>& info) { return std::string(info.param.name); });

// The browser copies its files to lasting storage when told a store wrote: every real write is told,
// with the file written, and nothing else is (no change, a failed write).
TEST(PreferencesStoreTest, FileWrittenIsRaisedForEachWriteThatReachedTheFile) {
    TestDirectory root;
    LogCapture log;
    std::vector<std::filesystem::path> written;
    // The event is reached through the class, not through one store, so this subscription also
    // hears the blocked store below.
    auto& event = PreferencesStore::FileWritten();
    const auto token = event.Subscribe([&](const std::filesystem::path& file) { written.push_back(file); });
    {
        PreferencesStore store(root.Path());
        store.SetInt("Coins", 3);
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(store.Save());
        store.SetInt("Coins", 3);
        EXPECT_TRUE(store.Save());
        store.SetInt("Coins", 4);
        EXPECT_TRUE(store.Save());
        // Four saves give two writes: the first 3 and the later 4. The second save has no change,
        // and the third follows setting 3 again.
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(written[0], PreferencesFile(root.Path()));

        TestDirectory::WriteText(root / "file", "x");
        // The parent of this data directory is a regular file, so the directory cannot be created
        // and the save has to fail.
        PreferencesStore blocked(root / "file" / "data");
        blocked.SetInt("Coins", 5);
        EXPECT_FALSE(blocked.Save());
        EXPECT_EQ(written.size(), 2u);
    }
    // The callback refers to the local vector, so it must be detached before that vector goes out
    // of scope.
    event.Unsubscribe(token);
}

}  // namespace
}  // namespace engine
