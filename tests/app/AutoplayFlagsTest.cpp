/*
 * Tests the autoplay flags at two stages. The first tests call only CommandLine::Parse and check
 * the values it reads or the exact error text it gives. The AutoplayRefusedRun tests start a real
 * Application with flags that parse well but cannot be carried out, and expect status 2 with no
 * data folder left behind.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/Application.h"
#include "app/CommandLine.h"

namespace fs = std::filesystem;
using app::CommandLine;

namespace {

TEST(AutoplayFlags, ReadEveryFlag) {
    std::string error;
    const auto cl = CommandLine::Parse({"--autoplay", "--autoplay-levels", "1..2", "--autoplay-loops", "3",
                                        "--autoplay-report", "run.jsonl", "--autoplay-video"},
                                       error);
    // Stops the test here on a failed parse, because the lines below dereference the result.
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->autoplay);
    EXPECT_EQ(cl->autoplayOptions.levels.First(), 1);
    // The span 1..2 has an end of its own, so the larger argument 10 does not change the answer.
    EXPECT_EQ(cl->autoplayOptions.levels.Last(10), 2);
    EXPECT_EQ(cl->autoplayOptions.loops, 3);
    EXPECT_EQ(cl->autoplayOptions.reportPath, "run.jsonl");
    EXPECT_TRUE(cl->autoplayOptions.takeVideoOffer);
}

struct BadAutoplayFlags {
    const char* name;
    std::vector<std::string> args;
    const char* expected;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BadAutoplayFlags& c, std::ostream* os) {
    *os << c.name;
}

class BadAutoplayFlagsTest : public testing::TestWithParam<BadAutoplayFlags> {};

// Compares the whole message, so a change of wording in the parser must be repeated in the table.
TEST_P(BadAutoplayFlagsTest, AreRefusedWithTheFlagNamed) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(GetParam().args, error));
    EXPECT_EQ(error, GetParam().expected);
}

// The span 3..1 is well formed but empty and so gets a different message from a value that cannot
// be read as a span. The lambda turns each case's name into part of the test name, so names must
// be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BadAutoplayFlagsTest,
    testing::Values(
        BadAutoplayFlags{"EmptySpan",
                         {"--autoplay", "--autoplay-levels", "3..1"},
                         "--autoplay-levels 3..1 selects no level (the span ends before it starts)"},
        BadAutoplayFlags{
            "NotAnIndex",
            {"--autoplay", "--autoplay-levels", "first"},
            "--autoplay-levels expects all, an index or a span A..B of level indices, got 'first'"},
        BadAutoplayFlags{
            "NegativeIndex",
            {"--autoplay", "--autoplay-levels", "-1..2"},
            "--autoplay-levels expects all, an index or a span A..B of level indices, got '-1..2'"},
        BadAutoplayFlags{"NoLoops",
                         {"--autoplay", "--autoplay-loops", "0"},
                         "--autoplay-loops expects a whole number of 1 or more, got '0'"},
        BadAutoplayFlags{
            "TuningWithoutTheBot", {"--autoplay-loops", "2"}, "the --autoplay-... flags need --autoplay"},
        BadAutoplayFlags{"WithALevelToo",
                         {"--autoplay", "--level", "2"},
                         "--autoplay starts at the first level of --autoplay-levels; leave out --level"}),
    [](const auto& info) { return std::string(info.param.name); });

// A run the program refuses before it starts: exit status 2, and nothing is written anywhere.
class AutoplayRefusedRun : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders. Clearing the folder first removes leftovers from an earlier process with the
        // same id.
        root_ =
            fs::path(testing::TempDir()) / ("autoplay-refused-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    int Run(std::vector<std::string> args) {
        // Five headless frames keep the run short should it be accepted after all. The data folder
        // is named but not created here, so finding it afterwards means the program wrote
        // something.
        args.insert(args.end(), {"--headless", "--frames", "5", "--data-dir", (root_ / "data").string()});
        std::string error;
        auto cl = CommandLine::Parse(args, error);
        EXPECT_TRUE(cl) << error;
        app::Application application(std::move(*cl));
        return application.Run();
    }

    fs::path root_;
};

TEST_F(AutoplayRefusedRun, ASelectionPastTheLevelListIsRefused) {
    // The parser accepts this span; the refusal comes from Run. The test relies on the game having
    // fewer than 1000 levels.
    EXPECT_EQ(Run({"--autoplay", "--autoplay-levels", "0..999"}), 2);
    EXPECT_FALSE(fs::exists(root_ / "data"));
}

TEST_F(AutoplayRefusedRun, AReportThatCannotBeWrittenIsRefused) {
    // Its folder is a file: nobody can create the report there.
    std::ofstream(root_ / "plain") << "not a folder";
    EXPECT_EQ(Run({"--autoplay", "--autoplay-report", (root_ / "plain" / "run.jsonl").string()}), 2);
    // A missing parent folder is refused as well, and the check below makes sure it was not
    // created on the way.
    EXPECT_EQ(Run({"--autoplay", "--autoplay-report", (root_ / "missing" / "run.jsonl").string()}), 2);
    EXPECT_FALSE(fs::exists(root_ / "missing"));
    EXPECT_FALSE(fs::exists(root_ / "data"));
}

TEST_F(AutoplayRefusedRun, AReportPathThatIsAFolderIsRefused) {
    // The folder made by SetUp serves as the report path, so the path exists but cannot be opened
    // as a file.
    EXPECT_EQ(Run({"--autoplay", "--autoplay-report", root_.string()}), 2);
    EXPECT_FALSE(fs::exists(root_ / "data"));
}

}  // namespace
