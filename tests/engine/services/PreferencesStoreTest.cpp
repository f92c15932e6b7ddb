#include "engine/services/PreferencesStore.h"

#include "engine/services/LogCapture.h"
#include "engine/services/TestDirectory.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <variant>

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing_support::LogCapture;
using testing_support::TestDirectory;
using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

std::filesystem::path PrefsFile(const std::filesystem::path& dir) {
    return dir / PreferencesStore::kFileName;
}

uint32_t Bits(float value) {
    return std::bit_cast<uint32_t>(value);
}

void Store(PreferencesStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) return store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) return store.SetFloat(key, *f);
    store.SetString(key, std::get<std::string>(value));
}

// Reading with the right getter yields the value exactly; the two other getters yield their default.
void ExpectHolds(const PreferencesStore& store, const std::string& key, const Value& value) {
    SCOPED_TRACE("key \"" + key + "\"");
    constexpr int kIntDefault = -77;
    constexpr float kFloatDefault = -7.5f;
    const std::string kStringDefault = "fallback";
    ASSERT_TRUE(store.HasKey(key));
    const int* i = std::get_if<int>(&value);
    const float* f = std::get_if<float>(&value);
    const std::string* s = std::get_if<std::string>(&value);
    EXPECT_EQ(store.GetInt(key, kIntDefault), i ? *i : kIntDefault);
    EXPECT_EQ(Bits(store.GetFloat(key, kFloatDefault)), Bits(f ? *f : kFloatDefault));
    EXPECT_EQ(store.GetString(key, kStringDefault), s ? *s : kStringDefault);
}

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
        for (const auto& [key, value] : RoundTripValues()) ExpectHolds(store, key, value);
        ASSERT_TRUE(store.Save());
    }
    PreferencesStore reopened(dir.Path());
    for (const auto& [key, value] : RoundTripValues()) ExpectHolds(reopened, key, value);
    EXPECT_FALSE(reopened.HasKey("Missing"));
    EXPECT_EQ(reopened.GetInt("Missing", 3), 3);
    EXPECT_THAT(log.Warnings(), ::testing::IsEmpty());
}

TEST(PreferencesStoreTest, FileTagsEachValueWithItsTypeAndWritesFloatsShortest) {
    TestDirectory dir;
    PreferencesStore store(dir.Path());
    store.SetInt("Currency", 5);
    store.SetFloat("Volume", 0.1f);
    store.SetFloat("Whole", 2.0f);
    store.SetString("Name", "Ana");
    ASSERT_TRUE(store.Save());

    const Json file = Json::parse(TestDirectory::ReadText(PrefsFile(dir.Path())));
    EXPECT_EQ(file, Json::parse(R"({"Currency": {"int": 5}, "Volume": {"float": 0.1},
                                    "Whole": {"float": 2.0}, "Name": {"string": "Ana"}})"));
    EXPECT_TRUE(file["Whole"]["float"].is_number_float());
    EXPECT_TRUE(file["Currency"]["int"].is_number_integer());
}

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
    EXPECT_EQ(Json::parse(TestDirectory::ReadText(PrefsFile(dir.Path()))), Json::object());
}

TEST(PreferencesStoreTest, PendingChangesAreSavedWhenTheStoreClosesOrMovesOn) {
    TestDirectory first;
    TestDirectory second;
    {
        PreferencesStore store(first.Path());
        store.SetInt("Coins", 3);
        store.Open(second.Path());
        EXPECT_FALSE(store.HasKey("Coins"));
        store.SetInt("Coins", 4);
    }
    EXPECT_EQ(PreferencesStore(first.Path()).GetInt("Coins"), 3);
    EXPECT_EQ(PreferencesStore(second.Path()).GetInt("Coins"), 4);
}

TEST(PreferencesStoreTest, CreatesAMissingDataDirectory) {
    TestDirectory root;
    const std::filesystem::path data = root / "nested" / "fistfall";
    {
        PreferencesStore store(data);
        store.SetInt("Coins", 8);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(PrefsFile(data)));
    EXPECT_EQ(PreferencesStore(data).GetInt("Coins"), 8);
}

TEST(PreferencesStoreTest, LeftoverTempFileFromAKillDoesNotDisturbTheStore) {
    TestDirectory dir;
    {
        PreferencesStore store(dir.Path());
        store.SetInt("Coins", 1);
        ASSERT_TRUE(store.Save());
    }
    TestDirectory::WriteText(dir / "prefs.json.tmp", R"({"Coins": {"in)");
    LogCapture log;
    PreferencesStore store(dir.Path());
    EXPECT_EQ(store.GetInt("Coins"), 1);
    store.SetInt("Coins", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(PreferencesStore(dir.Path()).GetInt("Coins"), 2);
    EXPECT_THAT(log.Warnings(), ::testing::IsEmpty());
}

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
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr("no data directory"));
}

// --- Corrupt and unreadable files

struct CorruptCase {
    const char* name;
    std::string content;
    std::string problem;  // part of the warning that says what is wrong
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

class CorruptPreferencesFile : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(CorruptPreferencesFile, IsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
    const CorruptCase& corrupt = GetParam();
    TestDirectory dir;
    LogCapture log;
    TestDirectory::WriteText(PrefsFile(dir.Path()), corrupt.content);

    PreferencesStore store(dir.Path());
    for (const char* key : {"Coins", "Volume", "Name"}) EXPECT_FALSE(store.HasKey(key)) << key;

    const std::vector<std::string> entries = dir.Entries();
    ASSERT_EQ(entries.size(), 1u) << "the corrupt file must be moved, not copied or deleted";
    const std::string& sidecar = entries[0];
    EXPECT_TRUE(std::regex_match(sidecar, std::regex(R"(prefs\.json\.corrupt-\d{8}-\d{6})"))) << sidecar;
    EXPECT_EQ(TestDirectory::ReadText(dir / sidecar), corrupt.content);

    ASSERT_EQ(log.Warnings().size(), 1u);
    const std::string& warning = log.Warnings()[0];
    EXPECT_THAT(warning, HasSubstr("[PreferencesStore]"));
    EXPECT_THAT(warning, HasSubstr(PrefsFile(dir.Path()).string() + " is corrupt"));
    EXPECT_THAT(warning, HasSubstr(corrupt.problem));
    EXPECT_THAT(warning, HasSubstr((dir / sidecar).string()));

    store.SetInt("Coins", 9);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferencesStore(dir.Path()).GetInt("Coins"), 9);
    EXPECT_EQ(TestDirectory::ReadText(dir / sidecar), corrupt.content);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    PreferencesStoreTest, CorruptPreferencesFile,
    ::testing::Values(
        CorruptCase{"NotJson", "this is not json", "parse error at line 1"},
        CorruptCase{"Empty", "", "parse error"},
        CorruptCase{"Truncated", R"({"Coins": {"int": 5)", "parse error"},
        CorruptCase{"InvalidUtf8", "{\"Name\": {\"string\": \"\xff\"}}", "UTF-8"},
        CorruptCase{"TopLevelArray", "[1, 2]", "top level is array"},
        CorruptCase{"UntypedValue", R"({"Coins": 5})", R"(key "Coins": expected)"},
        CorruptCase{"UnknownType", R"({"Coins": {"bool": true}})", R"(unknown type "bool")"},
        CorruptCase{"TwoTypes", R"({"Coins": {"int": 1, "float": 2}})", R"(key "Coins": expected)"},
        CorruptCase{"FractionalInt", R"({"Coins": {"int": 1.5}})", "not an integer"},
        CorruptCase{"IntTooLarge", R"({"Coins": {"int": 5000000000}})", "32-bit"},
        CorruptCase{"FloatTooLarge", R"({"Volume": {"float": 1e300}})", "does not fit a float"},
        CorruptCase{"FloatJustTooLarge", R"({"Volume": {"float": 3.5e38}})", "does not fit a float"},
        CorruptCase{"StringOfWrongType", R"({"Name": {"string": 5}})", "not a string"},
        CorruptCase{"NumberBeyondDouble", R"({"Volume": {"float": 1e400}})",
                    "line 1 at /Volume/float: number overflow parsing '1e400'"},
        CorruptCase{"NestedPastTheLimit", std::string(100000, '[') + std::string(100000, ']'),
                    "nested deeper than 200 levels"},
        CorruptCase{"HugeValueShownShort", R"({"Coins": {"int": ")" + std::string(5000, 'x') + R"("}})",
                    R"("int" holds ")" + std::string(79, 'x') + "...,"},
        CorruptCase{"OneBadAmongGood", R"({"Coins": {"int": 5}, "Name": {"string": null}})",
                    R"(key "Name")"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST(PreferencesStoreTest, RepeatedCorruptionKeepsEveryCopyUnderItsOwnName) {
    TestDirectory dir;
    LogCapture log;
    const std::vector<std::string> contents = {"garbage one", "garbage two", "garbage three"};
    for (const std::string& content : contents) {
        TestDirectory::WriteText(PrefsFile(dir.Path()), content);
        PreferencesStore store(dir.Path());
    }
    std::vector<std::string> kept;
    for (const std::string& name : dir.Entries()) {
        EXPECT_TRUE(std::regex_match(name, std::regex(R"(prefs\.json\.corrupt-\d{8}-\d{6}(-\d+)?)"))) << name;
        kept.push_back(TestDirectory::ReadText(dir / name));
    }
    EXPECT_THAT(kept, ::testing::UnorderedElementsAreArray(contents));
    EXPECT_EQ(log.Warnings().size(), contents.size());
}

TEST(PreferencesStoreTest, UnreadableFileIsMovedAsideInsteadOfOverwritten) {
    TestDirectory dir;
    LogCapture log;
    std::filesystem::create_directory(PrefsFile(dir.Path()));
    TestDirectory::WriteText(PrefsFile(dir.Path()) / "keep.txt", "precious");

    PreferencesStore store(dir.Path());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr(PrefsFile(dir.Path()).string() + " cannot be read"));
    store.SetInt("Coins", 1);
    ASSERT_TRUE(store.Save());

    const std::vector<std::string> entries = dir.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "prefs.json");
    EXPECT_TRUE(std::regex_match(entries[1], std::regex(R"(prefs\.json\.unreadable-\d{8}-\d{6})")))
        << entries[1];
    EXPECT_EQ(TestDirectory::ReadText(dir / entries[1] / "keep.txt"), "precious");
    EXPECT_EQ(PreferencesStore(dir.Path()).GetInt("Coins"), 1);
}

// --- Bad values from the game

struct RejectedCase {
    const char* name;
    std::function<void(PreferencesStore&)> set;
    const char* problem;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const RejectedCase& c, std::ostream* os) {
    *os << c.name;
}

class RejectedValue : public ::testing::TestWithParam<RejectedCase> {};

TEST_P(RejectedValue, IsRefusedWithAWarningAndTheOldValueStays) {
    TestDirectory dir;
    PreferencesStore store(dir.Path());
    store.SetFloat("Volume", 0.5f);
    store.SetString("Name", "Ana");
    ASSERT_TRUE(store.Save());

    LogCapture log;
    GetParam().set(store);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr(GetParam().problem));
    EXPECT_EQ(store.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(store.GetString("Name"), "Ana");

    store.SetInt("Coins", 1);
    ASSERT_TRUE(store.Save());
    PreferencesStore reopened(dir.Path());
    EXPECT_EQ(reopened.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(reopened.GetString("Name"), "Ana");
    EXPECT_EQ(reopened.GetInt("Coins"), 1);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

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
    const std::filesystem::path file = PrefsFile(dir.Path());
    PreferencesStore store(dir.Path());
    store.SetInt("Coins", 5);
    store.SetFloat("Volume", 0.5f);
    store.SetString("Name", "Ana");
    ASSERT_TRUE(store.Save());

    const std::string sentinel = "{\"Sentinel\": {\"int\": 1}}\n";
    TestDirectory::WriteText(file, sentinel);
    GetParam().change(store);
    ASSERT_TRUE(store.Save());
    if (!GetParam().writes) {
        EXPECT_EQ(TestDirectory::ReadText(file), sentinel);
        return;
    }
    ASSERT_NE(TestDirectory::ReadText(file), sentinel);
    {
        PreferencesStore reopened(dir.Path());
        for (const char* key : {"Coins", "Volume", "Name", "Extra", "Sentinel"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(reopened.HasKey(key), store.HasKey(key));
            EXPECT_EQ(reopened.GetInt(key, -1), store.GetInt(key, -1));
            EXPECT_EQ(reopened.GetFloat(key, -1.0f), store.GetFloat(key, -1.0f));
            EXPECT_EQ(reopened.GetString(key, "none"), store.GetString(key, "none"));
        }
    }
    TestDirectory::WriteText(file, sentinel);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(TestDirectory::ReadText(file), sentinel) << "a second save with nothing new wrote again";
}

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

// --- Directories that cannot be written

enum class Blockage { Permissions, PathTakenByFile };

const char* BlockageName(Blockage how) {
    return how == Blockage::Permissions ? "Permissions" : "PathTakenByFile";
}

void PrintTo(Blockage how, std::ostream* os) {
    *os << BlockageName(how);
}

// Makes `dir` unwritable for the store and undoes it, at the latest when the test ends.
class BlockedDirectory {
  public:
    BlockedDirectory(Blockage how, std::filesystem::path dir) : how_(how), dir_(std::move(dir)) {}
    ~BlockedDirectory() { Unblock(); }

    // False when the blockage cannot be enforced here (root ignores permissions).
    bool Block() {
        blocked_ = true;
        if (how_ == Blockage::PathTakenByFile) {
            std::filesystem::rename(dir_, Away());
            TestDirectory::WriteText(dir_, "not a directory");
            return true;
        }
        ::chmod(dir_.c_str(), 0500);
        const std::filesystem::path probe = dir_ / "probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        Unblock();
        return false;
    }

    void Unblock() {
        if (!blocked_) return;
        blocked_ = false;
        if (how_ == Blockage::PathTakenByFile) {
            std::filesystem::remove(dir_);
            std::filesystem::rename(Away(), dir_);
            return;
        }
        ::chmod(dir_.c_str(), 0700);
    }

  private:
    std::filesystem::path Away() const { return dir_.string() + ".away"; }

    Blockage how_;
    std::filesystem::path dir_;
    bool blocked_ = false;
};

class UnwritableDataDirectory : public ::testing::TestWithParam<Blockage> {};

TEST_P(UnwritableDataDirectory, WarnsOnceKeepsValuesInMemoryAndRecovers) {
    TestDirectory root;
    const std::filesystem::path data = root / "data";
    LogCapture log;
    PreferencesStore store(data);
    store.SetInt("Coins", 1);
    ASSERT_TRUE(store.Save());

    BlockedDirectory blocked(GetParam(), data);
    if (!blocked.Block()) GTEST_SKIP() << "directory permissions are not enforced for this user";
    for (int coins = 2; coins <= 4; ++coins) {
        store.SetInt("Coins", coins);
        EXPECT_FALSE(store.Save());
    }
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr(data.string()));
    EXPECT_THAT(log.Warnings()[0], HasSubstr("keeping preferences in memory"));
    EXPECT_EQ(store.GetInt("Coins"), 4);

    blocked.Unblock();
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(TestDirectory::Entries(data), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(PreferencesStore(data).GetInt("Coins"), 4);

    // The success re-armed the warning: a new failure is reported again.
    ASSERT_TRUE(blocked.Block());
    store.SetInt("Coins", 5);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Warnings().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(PreferencesStoreTest, UnwritableDataDirectory,
                         ::testing::Values(Blockage::Permissions, Blockage::PathTakenByFile),
                         [](const ::testing::TestParamInfo<Blockage>& info) {
                             return std::string(BlockageName(info.param));
                         });

TEST(PreferencesStoreTest, DataDirectoryThatCannotBeCreatedWarnsOnceAndKeepsValues) {
    TestDirectory root;
    LogCapture log;
    TestDirectory::WriteText(root / "file", "x");
    PreferencesStore store(root / "file" / "data");
    store.SetString("Name", "Ana");
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetString("Name"), "Ana");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr((root / "file" / "data").string()));
    EXPECT_EQ(TestDirectory::ReadText(root / "file"), "x");
}

TEST(PreferencesStoreTest, FileThatAppearsAfterAFailedOpenIsMovedAsideNotOverwritten) {
    TestDirectory root;
    LogCapture log;
    const std::filesystem::path data = root / "data";
    TestDirectory::WriteText(data, "in the way");
    PreferencesStore store(data);
    store.SetInt("Coins", 2);
    EXPECT_FALSE(store.Save());

    std::filesystem::remove(data);
    std::filesystem::create_directory(data);
    const std::string unseen = R"({"Coins": {"int": 1}})";
    TestDirectory::WriteText(PrefsFile(data), unseen);
    ASSERT_TRUE(store.Save());

    const std::vector<std::string> entries = TestDirectory::Entries(data);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "prefs.json");
    EXPECT_TRUE(std::regex_match(entries[1], std::regex(R"(prefs\.json\.unread-\d{8}-\d{6})"))) << entries[1];
    EXPECT_EQ(TestDirectory::ReadText(data / entries[1]), unseen);
    EXPECT_EQ(PreferencesStore(data).GetInt("Coins"), 2);
}

// The browser copies its files to lasting storage when told a store wrote: every real write is told,
// with the file written, and nothing else is (no change, a failed write).
TEST(PreferencesStoreTest, FileWrittenIsRaisedForEachWriteThatReachedTheFile) {
    TestDirectory root;
    LogCapture log;
    std::vector<std::filesystem::path> written;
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
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(written[0], PrefsFile(root.Path()));

        TestDirectory::WriteText(root / "file", "x");
        PreferencesStore blocked(root / "file" / "data");
        blocked.SetInt("Coins", 5);
        EXPECT_FALSE(blocked.Save());
        EXPECT_EQ(written.size(), 2u);
    }
    event.Unsubscribe(token);
}

}  // namespace
}  // namespace engine
