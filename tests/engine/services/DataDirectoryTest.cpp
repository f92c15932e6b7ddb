/*
 * Checks how the directory for saved data is chosen and created. The choice is tested first with
 * plain values for the two variables, then through the real process environment, with a command
 * line directory taking precedence. ScopedEnvironment changes a variable for the length of one
 * test, so the tests do not affect each other. The last test covers creation and requires each
 * failure message to say what could not be used.
 */
#include "engine/services/DataDirectory.h"

#include "engine/services/TestDirectory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace engine {
namespace {

using ::testing::HasSubstr;
using testing_support::TestDirectory;

// A null pointer stands for an unset variable, and an empty `expected` for no directory found.
struct VariablesCase {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const VariablesCase& c, std::ostream* os) {
    *os << c.name;
}

class DataDirectoryFromVariables : public ::testing::TestWithParam<VariablesCase> {};

TEST_P(DataDirectoryFromVariables, FollowsTheXdgRule) {
    const VariablesCase& c = GetParam();
    EXPECT_EQ(DataDirectory::FromVariables(c.xdgDataHome, c.home), std::filesystem::path(c.expected));
}

// An XDG value counts only when it is an absolute path: unset, empty and relative values all fall
// back to the home directory. With no usable home either, the result is an empty path.
INSTANTIATE_TEST_SUITE_P(
    DataDirectoryTest, DataDirectoryFromVariables,
    ::testing::Values(
        VariablesCase{"XdgWins", "/xdg/data", "/home/ana", "/xdg/data/fistfall"},
        VariablesCase{"XdgWithoutHome", "/xdg/data", nullptr, "/xdg/data/fistfall"},
        VariablesCase{"HomeWhenXdgUnset", nullptr, "/home/ana", "/home/ana/.local/share/fistfall"},
        VariablesCase{"HomeWhenXdgEmpty", "", "/home/ana", "/home/ana/.local/share/fistfall"},
        VariablesCase{"RelativeXdgIgnored", "data", "/home/ana", "/home/ana/.local/share/fistfall"},
        VariablesCase{"NothingKnown", nullptr, nullptr, ""}, VariablesCase{"EmptyHome", nullptr, "", ""}),
    [](const ::testing::TestParamInfo<VariablesCase>& info) { return std::string(info.param.name); });

// Sets an environment variable for one test and puts the old value back.
class ScopedEnvironment {
  public:
    // Keeps the name as a pointer, so it must outlive this object, as a literal does. The old
    // value is copied, since setenv may invalidate what getenv returned.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        // An empty optional means the variable did not exist. It is then removed, because setting
        // it to an empty string would leave a different environment behind.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectoryTest, CommandLineDirectoryWinsOverTheEnvironment) {
    const ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(DataDirectory::Resolve("/from/flag"), std::filesystem::path("/from/flag"));
    // An empty path stands for no directory given on the command line, so the environment decides.
    EXPECT_EQ(DataDirectory::Resolve({}), std::filesystem::path("/xdg/data/fistfall"));
    EXPECT_EQ(DataDirectory::FromEnvironment(), std::filesystem::path("/xdg/data/fistfall"));
}

TEST(DataDirectoryTest, EnsureCreatesNestedDirectoriesAndNamesWhatFails) {
    TestDirectory root;
    std::string error;
    EXPECT_TRUE(DataDirectory::Ensure(root / "a" / "b", error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(root / "a" / "b"));
    EXPECT_TRUE(DataDirectory::Ensure(root / "a" / "b", error)) << "an existing directory is fine: " << error;

    // A plain file blocks the path in two positions: as the directory itself and as a parent of
    // it. The error must name the full path asked for in both.
    TestDirectory::WriteText(root / "file", "x");
    EXPECT_FALSE(DataDirectory::Ensure(root / "file", error));
    EXPECT_THAT(error, HasSubstr((root / "file").string()));
    EXPECT_FALSE(DataDirectory::Ensure(root / "file" / "below", error));
    EXPECT_THAT(error, HasSubstr((root / "file" / "below").string()));
    EXPECT_FALSE(DataDirectory::Ensure({}, error));
    EXPECT_THAT(error, HasSubstr("no data directory"));
}

}  // namespace
}  // namespace engine
