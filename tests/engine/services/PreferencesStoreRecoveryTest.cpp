/*
 * Damages the preferences file or blocks its directory, then checks what the store keeps, what it
 * moves aside and what it logs. Files are written before a store is built, since the constructor
 * does the loading, and a second store built afterwards shows what really reached the disk.
 * BlockedDirectory makes a directory unusable and usable again within one test. LogCapture counts
 * the warnings throughout, because a repeated failure must not repeat its message.
 */
#include "engine/services/PreferencesStore.h"

#include "engine/services/LogCapture.h"
#include "engine/services/TestDirectory.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

// A damaged preferences file or a data directory the store cannot write: the store sets the file
// aside, warns once and keeps the player's values.
namespace engine {
namespace {

using ::testing::HasSubstr;
using testing_support::LogCapture;
using testing_support::TestDirectory;

// Builds the path from the store's own constant, so the tests place files where the store looks
// for them.
std::filesystem::path PrefsFile(const std::filesystem::path& dir) {
    return dir / PreferencesStore::kFileName;
}

// --- Corrupt and unreadable files

struct CorruptCase {
    // Becomes the test's name as well, so it may hold only letters, digits and underscores and
    // must be unique.
    const char* name;
    std::string content;
    std::string problem;  // part of the warning that says what is wrong
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) {
    *os << c.name;
}

class CorruptPreferencesFile : public ::testing::TestWithParam<CorruptCase> {};

// Runs the same steps for each kind of damage: load, look at the file set aside, read the warning,
// then save again.
TEST_P(CorruptPreferencesFile, IsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
    const CorruptCase& corrupt = GetParam();
    TestDirectory dir;
    LogCapture log;
    TestDirectory::WriteText(PrefsFile(dir.Path()), corrupt.content);

    PreferencesStore store(dir.Path());
    // No key may survive, even a valid one: in the case OneBadAmongGood, Coins is well formed but
    // the file is rejected as a whole.
    for (const char* key : {"Coins", "Volume", "Name"}) EXPECT_FALSE(store.HasKey(key)) << key;

    const std::vector<std::string> entries = dir.Entries();
    // The single entry is the file set aside; no new prefs.json is written until something is
    // saved.
    ASSERT_EQ(entries.size(), 1u) << "the corrupt file must be moved, not copied or deleted";
    const std::string& sidecar = entries[0];
    EXPECT_TRUE(std::regex_match(sidecar, std::regex(R"(prefs\.json\.corrupt-\d{8}-\d{6})"))) << sidecar;
    EXPECT_EQ(TestDirectory::ReadText(dir / sidecar), corrupt.content);

    ASSERT_EQ(log.Warnings().size(), 1u);
    const std::string& warning = log.Warnings()[0];
    EXPECT_THAT(warning, HasSubstr("[PreferencesStore]"));
    // The warning has to give the original path, the problem and the new path, so the player can
    // find the file.
    EXPECT_THAT(warning, HasSubstr(PrefsFile(dir.Path()).string() + " is corrupt"));
    EXPECT_THAT(warning, HasSubstr(corrupt.problem));
    EXPECT_THAT(warning, HasSubstr((dir / sidecar).string()));

    store.SetInt("Coins", 9);
    ASSERT_TRUE(store.Save());
    // A new store reads from disk, which proves that the value was written and not just held in
    // memory.
    EXPECT_EQ(PreferencesStore(dir.Path()).GetInt("Coins"), 9);
    // Saving must not touch the file set aside, and opening the new file must add no warning.
    EXPECT_EQ(TestDirectory::ReadText(dir / sidecar), corrupt.content);
    EXPECT_EQ(log.Warnings().size(), 1u);
}

// The first cases are not valid JSON; most others parse but break the store's rules. 5000000000 is
// above the 32-bit limit of 2147483647, 3.5e38 is just above the largest float of about 3.403e38,
// and 1e400 exceeds even a double. The nested case opens 100000 arrays against a limit of 200. A
// long value is cut in the warning: its opening quote and 79 letters make 80 characters, followed
// by dots.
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
        // Building the store is enough to move the file aside, which frees the name for the next
        // round.
        PreferencesStore store(dir.Path());
    }
    std::vector<std::string> kept;
    for (const std::string& name : dir.Entries()) {
        // Files set aside within the same second share a time stamp, so a number may follow it to
        // keep the names apart.
        EXPECT_TRUE(std::regex_match(name, std::regex(R"(prefs\.json\.corrupt-\d{8}-\d{6}(-\d+)?)"))) << name;
        kept.push_back(TestDirectory::ReadText(dir / name));
    }
    // The order is left open, since the listing need not follow the order in which the files were
    // damaged.
    EXPECT_THAT(kept, ::testing::UnorderedElementsAreArray(contents));
    EXPECT_EQ(log.Warnings().size(), contents.size());
}

TEST(PreferencesStoreTest, UnreadableFileIsMovedAsideInsteadOfOverwritten) {
    TestDirectory dir;
    LogCapture log;
    // A directory in place of the file cannot be read as one, even by root, who would get past
    // missing permissions.
    std::filesystem::create_directory(PrefsFile(dir.Path()));
    TestDirectory::WriteText(PrefsFile(dir.Path()) / "keep.txt", "precious");

    PreferencesStore store(dir.Path());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr(PrefsFile(dir.Path()).string() + " cannot be read"));
    store.SetInt("Coins", 1);
    // Saving needs the name prefs.json to be free, so the directory must have been moved by now.
    ASSERT_TRUE(store.Save());

    const std::vector<std::string> entries = dir.Entries();
    ASSERT_EQ(entries.size(), 2u);
    // The indexes need prefs.json listed first, as sorting by name gives: it is the beginning of
    // the other name.
    EXPECT_EQ(entries[0], "prefs.json");
    EXPECT_TRUE(std::regex_match(entries[1], std::regex(R"(prefs\.json\.unreadable-\d{8}-\d{6})")))
        << entries[1];
    // The directory was moved with its content, so nothing in it is lost.
    EXPECT_EQ(TestDirectory::ReadText(dir / entries[1] / "keep.txt"), "precious");
    EXPECT_EQ(PreferencesStore(dir.Path()).GetInt("Coins"), 1);
}

// --- Directories that cannot be written

enum class Blockage { Permissions, PathTakenByFile };

// Gives the printed value and the test name the same text.
const char* BlockageName(Blockage how) {
    return how == Blockage::Permissions ? "Permissions" : "PathTakenByFile";
}

void PrintTo(Blockage how, std::ostream* os) {
    *os << BlockageName(how);
}

// Makes `dir` unwritable for the store and undoes it, at the latest when the test ends.
class BlockedDirectory {
  public:
    // Only stores its arguments; the directory stays usable until Block is called.
    BlockedDirectory(Blockage how, std::filesystem::path dir) : how_(how), dir_(std::move(dir)) {}
    ~BlockedDirectory() { Unblock(); }

    // False when the blockage cannot be enforced here (root ignores permissions).
    bool Block() {
        // Set before the probe, because Unblock returns early without it and would leave the
        // directory read-only when the probe succeeds.
        blocked_ = true;
        if (how_ == Blockage::PathTakenByFile) {
            // The real directory is moved away and a file takes its name. Nothing can be created
            // below a file, whoever the user is.
            std::filesystem::rename(dir_, Away());
            TestDirectory::WriteText(dir_, "not a directory");
            return true;
        }
        ::chmod(dir_.c_str(), 0500);
        // Mode 0500 takes away the right to create entries, but root is not bound by it. Trying to
        // create a file shows whether the blockage holds.
        const std::filesystem::path probe = dir_ / "probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        Unblock();
        return false;
    }

    void Unblock() {
        // Makes a second call harmless: the destructor calls this again after a test has already
        // unblocked the directory.
        if (!blocked_) return;
        blocked_ = false;
        if (how_ == Blockage::PathTakenByFile) {
            // The file has to go first, since a directory cannot be renamed over a file.
            std::filesystem::remove(dir_);
            std::filesystem::rename(Away(), dir_);
            return;
        }
        ::chmod(dir_.c_str(), 0700);
    }

  private:
    // A sibling of the directory, so the rename stays within one parent.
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
    // The data directory did not exist before, so this success shows that the store creates it.
    ASSERT_TRUE(store.Save());

    // Declared after `root` and so destroyed before it, which puts the directory back while `root`
    // still exists.
    BlockedDirectory blocked(GetParam(), data);
    if (!blocked.Block()) GTEST_SKIP() << "directory permissions are not enforced for this user";
    // Three changed values fail to save in turn, and together they may cause just one warning.
    for (int coins = 2; coins <= 4; ++coins) {
        store.SetInt("Coins", coins);
        EXPECT_FALSE(store.Save());
    }
    // Fails without a new change too: the earlier failures must not have marked the values as
    // saved.
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr(data.string()));
    EXPECT_THAT(log.Warnings()[0], HasSubstr("keeping preferences in memory"));
    EXPECT_EQ(store.GetInt("Coins"), 4);

    blocked.Unblock();
    // Writes the value 4 with no further Set call, because the change is still pending.
    EXPECT_TRUE(store.Save());
    // The failed attempts must leave no temporary file behind.
    EXPECT_EQ(TestDirectory::Entries(data), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(PreferencesStore(data).GetInt("Coins"), 4);

    // The success re-armed the warning: a new failure is reported again.
    ASSERT_TRUE(blocked.Block());
    // Gives the store something new to write, since the last save succeeded.
    store.SetInt("Coins", 5);
    EXPECT_FALSE(store.Save());
    // Two in total, one for each period of failure.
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
    // The parent of this path is a plain file, so the directory cannot be created.
    PreferencesStore store(root / "file" / "data");
    store.SetString("Name", "Ana");
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.GetString("Name"), "Ana");
    // The constructor and both saves share a single warning.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr((root / "file" / "data").string()));
    // The file in the way belongs to someone else and must keep its content.
    EXPECT_EQ(TestDirectory::ReadText(root / "file"), "x");
}

TEST(PreferencesStoreTest, FileThatAppearsAfterAFailedOpenIsMovedAsideNotOverwritten) {
    TestDirectory root;
    LogCapture log;
    const std::filesystem::path data = root / "data";
    // A file takes the place of the directory while the store opens, so the store starts without
    // having seen any saved values.
    TestDirectory::WriteText(data, "in the way");
    PreferencesStore store(data);
    store.SetInt("Coins", 2);
    EXPECT_FALSE(store.Save());

    // The obstacle makes way for a real directory with a valid file the store has never read.
    // Writing over it would lose its values unseen.
    std::filesystem::remove(data);
    std::filesystem::create_directory(data);
    const std::string unseen = R"({"Coins": {"int": 1}})";
    TestDirectory::WriteText(PrefsFile(data), unseen);
    // Succeeds, but has to move the unread file aside before putting its own in place.
    ASSERT_TRUE(store.Save());

    const std::vector<std::string> entries = TestDirectory::Entries(data);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], "prefs.json");
    // The name says "unread", which sets it apart from files found corrupt or unreadable.
    EXPECT_TRUE(std::regex_match(entries[1], std::regex(R"(prefs\.json\.unread-\d{8}-\d{6})"))) << entries[1];
    EXPECT_EQ(TestDirectory::ReadText(data / entries[1]), unseen);
    // The value in memory, 2, wins over the 1 in the unread file; the two are not merged.
    EXPECT_EQ(PreferencesStore(data).GetInt("Coins"), 2);
}

}  // namespace
}  // namespace engine
