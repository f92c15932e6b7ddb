/*
 * Checks how progress and design events from the game turn into analytics records. A handler
 * component receives a level with a status, or an event name with an optional value, and the tests
 * read the resulting lines from the analytics file. One handler passes its events to the SDK,
 * while the other must leave the file empty.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PublisherWorld.h"
#include "game/publisher/AbstractProgressionHandler.h"
#include "game/publisher/KestrixProgressionHandler.h"
#include "game/publisher/LevelAnalyticsName.h"
#include "game/publisher/PellumoProgressionHandler.h"

using game::AbstractProgressionHandler;
using publisher_testing::PublisherWorld;

namespace {

// What the handler needs of a level: its analytics name, formatted as the
// level model formats it.
struct ListedLevel {
    int index;
    std::string name;
    std::string LevelNameAndIndexFormatted() const { return game::LevelAnalyticsName::Format(index, name); }
};

struct ProgressionCase {
    std::string title;
    ListedLevel level;
    // 1 starts a level, 2 completes it and 3 fails it; the cases with 0 and 4, just outside that
    // range, must report nothing.
    int status;
    std::optional<std::string> event;  // none: nothing reported
    // Compared only for "GameFinished", so its value has no effect in the other cases.
    bool levelComplete;
    std::string reportedName;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ProgressionCase& c, std::ostream* os) {
    *os << c.title;
}

// The base is already a test class, so only the parameter interface is added to it. The handler is
// held by its abstract type, which keeps the calls to what the game's common interface offers.
struct ProgressionWorld : PublisherWorld, testing::WithParamInterface<ProgressionCase> {
    AbstractProgressionHandler& handler =
        t.Create("Progression Handler").AddComponent<game::KestrixProgressionHandler>();
};

}  // namespace

TEST_P(ProgressionWorld, ReportsALevelsProgressUnderItsSafeName) {
    const ProgressionCase& c = GetParam();
    handler.OnLevelProgression(c.level, c.status);
    const auto lines = AnalyticsFileLines();
    // The helper returns an empty list when there is no file to open, so this holds whether or not
    // the file was created.
    if (!c.event) {
        EXPECT_TRUE(lines.empty());
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], *c.event);
    EXPECT_EQ(lines[0]["levelName"], c.reportedName);
    if (*c.event == "GameFinished") {
        EXPECT_EQ(lines[0]["levelComplete"], c.levelComplete);
        // The handler has no score to pass on, so a finished level is reported with 0.
        EXPECT_EQ(lines[0]["score"], 0);
    }
}

// The titles serve as test names unchanged, so they may contain only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ProgressionWorld,
    testing::Values(ProgressionCase{"Start", {7, "L8"}, 1, "GameStarted", false, "i_007_L8"},
                    ProgressionCase{"Complete", {7, "L8"}, 2, "GameFinished", true, "i_007_L8"},
                    ProgressionCase{"Fail", {7, "L8"}, 3, "GameFinished", false, "i_007_L8"},
                    ProgressionCase{
                        "BracketsAndSpaces", {6, "Level 7 (b)"}, 1, "GameStarted", false, "i_006_Level_7_b_"},
                    ProgressionCase{"UnknownStatusZero", {7, "L8"}, 0, std::nullopt, false, ""},
                    ProgressionCase{"UnknownStatusFour", {7, "L8"}, 4, std::nullopt, false, ""}),
    [](const testing::TestParamInfo<ProgressionCase>& info) { return info.param.title; });

TEST_F(PublisherWorld, DesignEventsBecomeCustomEventsWithAnOptionalValue) {
    game::KestrixProgressionHandler& handler =
        t.Create("Progression Handler").AddComponent<game::KestrixProgressionHandler>();
    handler.OnDesignEvent("Bonus Played");
    handler.OnDesignEvent("Bonus Played", 1.5f);
    const auto events = EventsNamed("CustomEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["eventName"], "Bonus Played");
    // Without a value the key is left out altogether, so a missing value can't be mistaken for a
    // value of 0.
    EXPECT_FALSE(events[0].contains("properties"));
    EXPECT_FLOAT_EQ(events[1]["properties"]["value"].get<float>(), 1.5f);
}

TEST_F(PublisherWorld, TheLighterHandlerReportsNothing) {
    // The SDK is present and its data directory is set, so an event passed on by this handler
    // would show up in the file.
    AbstractProgressionHandler& handler =
        t.Create("Progression Handler").AddComponent<game::PellumoProgressionHandler>();
    handler.OnLevelProgression(ListedLevel{1, "L2"}, AbstractProgressionHandler::StatusStart);
    handler.OnDesignEvent("Bonus Played");
    handler.OnDesignEvent("Bonus Played", 2.f);
    EXPECT_TRUE(AnalyticsFileLines().empty());
}
