/*
 * Tests the general command line flags, both the values read from a full set and the exact error
 * for each bad one, and then how the headless backend reacts to a termination signal.
 */
#include <csignal>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/HeadlessBackend.h"
#include "app/QuitSignals.h"

using app::CommandLine;

TEST(CommandLine, ReadsEveryFlag) {
    std::string error;
    const auto cl = CommandLine::Parse(
        {"--headless", "--frames", "120", "--data-dir", "/tmp/ff", "--level", "3", "--cohort", "OldControls",
         "--screenshot", "shot.png", "--log", "--seed", "7", "--scene", "RenderDemo"},
        error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 120);
    EXPECT_EQ(cl->dataDir, "/tmp/ff");
    EXPECT_EQ(cl->level, 3);
    EXPECT_EQ(cl->cohort, "OldControls");
    EXPECT_EQ(cl->screenshot, "shot.png");
    EXPECT_TRUE(cl->log);
    EXPECT_EQ(cl->seed, 7u);
    EXPECT_EQ(cl->scene, "RenderDemo");
}

struct BadFlagCase {
    const char* name;
    std::vector<std::string> args;
    const char* expected;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BadFlagCase& c, std::ostream* os) {
    *os << c.name;
}

class BadFlags : public testing::TestWithParam<BadFlagCase> {};

// The expected text is matched in full, including the quoted value where the message has one.
TEST_P(BadFlags, AreRefusedWithTheFlagNamed) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(GetParam().args, error));
    EXPECT_EQ(error, GetParam().expected);
}

// A following flag such as --log is not taken as a value, so --frames counts as having none, while
// -1 is taken and then refused for its range. An empty string is a value too, with a message of
// its own. The /dev/null case needs a system where that path exists and is not a folder.
INSTANTIATE_TEST_SUITE_P(
    Table, BadFlags,
    testing::Values(
        BadFlagCase{"unknown", {"--fast"}, "unknown option '--fast'"},
        BadFlagCase{"missing_value", {"--frames"}, "--frames needs a value"},
        BadFlagCase{"flag_as_value", {"--frames", "--log"}, "--frames needs a value"},
        BadFlagCase{
            "not_a_number", {"--frames", "12x"}, "--frames expects a whole number of frames, got '12x'"},
        BadFlagCase{
            "negative_level", {"--level", "-1"}, "--level expects a level index (0 or more), got '-1'"},
        BadFlagCase{"missing_dir", {"--data-dir"}, "--data-dir needs a value"},
        BadFlagCase{"empty_dir", {"--data-dir", ""}, "--data-dir needs a folder, got ''"},
        BadFlagCase{"dir_is_a_file",
                    {"--data-dir", "/dev/null"},
                    "--data-dir '/dev/null' exists and is not a folder"},
        BadFlagCase{"empty_screenshot", {"--screenshot", ""}, "--screenshot needs a file name, got ''"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessBackend, TerminationSignalEndsTheRunThroughThePump) {
    app::HeadlessBackend backend;
    ASSERT_TRUE(backend.Start());
    // Clears any request left by an earlier test in this process, so the first pump reports that
    // the run goes on.
    app::QuitSignals::Reset();
    EXPECT_TRUE(backend.PumpEvents());
    // The handler has finished by the time raise returns, so the next pump can already see the
    // request. With no handler in place, the signal's default action would end the test program.
    std::raise(SIGTERM);  // handled: the process keeps running
    EXPECT_FALSE(backend.PumpEvents());
    // Clears the request again so it cannot end a later test's run.
    app::QuitSignals::Reset();
    // The headless step is checked as a fixed sixtieth of a second, whatever time the test itself
    // took.
    EXPECT_DOUBLE_EQ(backend.FrameDelta(), 1.0 / 60.0);
}
