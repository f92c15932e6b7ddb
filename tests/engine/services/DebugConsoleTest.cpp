/*
 * Checks a debug console whose panels show and edit the values of another object through getters,
 * setters and actions. The fixture registers one panel over a plain Options object, and the tests
 * change values from either side and compare the object with what the panel shows. A shown value
 * is a snapshot: it follows an edit made through the panel, a Refresh, or the opening of the
 * console. Misuse must leave the values alone and log one warning.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/services/DebugConsole.h"

namespace {

using engine::DebugConsole;

// Stands in for a game options object: plain values the panel reads and writes.
struct Options {
    bool tracking = true;
    int currency = 5;
    int levelIndex = 0;
    // Counts the runs of the action, so a test can tell two runs from one.
    int cleared = 0;
};

class ConsolePanel : public testing::Test {
  protected:
    DebugConsole console;
    Options options;
    DebugConsole::Panel* panel = nullptr;

    // The lambdas capture the fixture and read `options` at the time of the call. The order of
    // registration matters, because one test checks the categories in sequence and picks an option
    // by its index.
    void SetUp() override {
        panel = &console.AddPanel("Debug Options")
                     .Bool(
                         "Statistics", "TrackingEnabled", [this] { return options.tracking; },
                         [this](bool v) { options.tracking = v; })
                     .Int(
                         "Data Model", "Currency", [this] { return options.currency; },
                         [this](int v) { options.currency = v; })
                     .Action("Data", "ClearAllData", [this] { ++options.cleared; })
                     // Like a level index that wraps when set past the end of the list.
                     .Int(
                         "Levels", "LevelIndex", [this] { return options.levelIndex; },
                         [this](int v) { options.levelIndex = v % 3; });
    }
    // Returns the panel's snapshot, not the live value; a bool is shown as 0 or 1. The name must
    // be a registered one, because the result of Find is used without a check.
    int Shown(const char* name) const { return panel->Find(name)->shown; }
};

TEST_F(ConsolePanel, GroupsOptionsByCategoryInTheOrderGiven) {
    EXPECT_EQ(panel->Categories(), (std::vector<std::string>{"Statistics", "Data Model", "Data", "Levels"}));
    // Index 1 is Currency, the second option registered in SetUp.
    EXPECT_EQ(panel->Options()[1].kind, DebugConsole::Kind::Int);
    EXPECT_EQ(console.FindPanel("Debug Options"), panel);
}

TEST_F(ConsolePanel, EditingAFieldSetsThePropertyAndShowsWhatTheObjectKept) {
    panel->SetBool("TrackingEnabled", false);
    EXPECT_FALSE(options.tracking);
    EXPECT_EQ(Shown("TrackingEnabled"), 0);
    // The setter stores 7 % 3 = 1. The panel has to read the value back after setting it, or it
    // would show 7.
    panel->SetInt("LevelIndex", 7);
    EXPECT_EQ(options.levelIndex, 1);
    EXPECT_EQ(Shown("LevelIndex"), 1) << "the stored value, after its rules";
}

TEST_F(ConsolePanel, FieldRefreshesWhenTheObjectReportsAChange) {
    // Written directly to the object, so the panel cannot know of it until Refresh.
    options.currency = 99;
    EXPECT_EQ(Shown("Currency"), 5) << "not reported yet";
    panel->Refresh("Currency");
    EXPECT_EQ(Shown("Currency"), 99);
}

TEST_F(ConsolePanel, OpeningTheConsoleShowsFreshValues) {
    options.currency = 12;
    // Opening re-reads the getters, so a change made while the console was hidden shows without a
    // Refresh.
    console.SetVisible(true);
    EXPECT_TRUE(console.Visible());
    EXPECT_EQ(Shown("Currency"), 12);
    console.ToggleVisible();
    EXPECT_FALSE(console.Visible());
}

TEST_F(ConsolePanel, ActionsRunAsButtons) {
    panel->Run("ClearAllData");
    panel->Run("ClearAllData");
    EXPECT_EQ(options.cleared, 2);
}

// A wrong call on the panel and a part of the warning it must cause.
struct Misuse {
    const char* name;
    void (*call)(DebugConsole::Panel&);
    const char* warning;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const Misuse& c, std::ostream* os) {
    *os << c.name;
}

// Takes only the parameter interface, because ConsolePanel already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class ConsoleMisuse : public ConsolePanel, public testing::WithParamInterface<Misuse> {};

TEST_P(ConsoleMisuse, IsReportedNotIgnored) {
    // Starts after SetUp has built the panel, so the count below covers the misuse alone.
    engine::testing_support::LogCapture log;
    GetParam().call(*panel);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find(GetParam().warning), std::string::npos) << log.Warnings()[0];
    // The values must be untouched: a SetBool that got through to Currency would have turned 5
    // into 1.
    EXPECT_EQ(options.currency, 5);
    EXPECT_EQ(options.cleared, 0);
}

// The cases cover a name that matches no option, a setter of the wrong kind, a property run as an
// action, and a name already taken. The expected texts include the option's name where it helps to
// find the mistake.
INSTANTIATE_TEST_SUITE_P(
    Console, ConsoleMisuse,
    testing::Values(Misuse{"RefreshOfAnUnknownName", [](DebugConsole::Panel& p) { p.Refresh("Curency"); },
                           "no option 'Curency'"},
                    Misuse{"SetOfTheWrongKind", [](DebugConsole::Panel& p) { p.SetBool("Currency", true); },
                           "'Currency' of panel 'Debug Options' is a int option, not bool"},
                    Misuse{"RunOfAProperty", [](DebugConsole::Panel& p) { p.Run("Currency"); }, "not action"},
                    Misuse{"DuplicateOption",
                           [](DebugConsole::Panel& p) { p.Action("Data", "ClearAllData", [] {}); },
                           "already has an option 'ClearAllData'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebugConsolePanels, AddingAPanelOfTheSameTitleReplacesIt) {
    DebugConsole console;
    console.AddPanel("A").Action("X", "One", [] {});
    // The second call starts from an empty panel: the action "One" is gone, and the list still
    // holds a single panel.
    console.AddPanel("A");
    ASSERT_EQ(console.Panels().size(), 1u);
    EXPECT_TRUE(console.FindPanel("A")->Options().empty());
    console.RemovePanel("A");
    EXPECT_EQ(console.FindPanel("A"), nullptr);
}

}  // namespace
