/*
 * Checks the bookkeeping of WorldController: how a win moves the player through the worlds, which
 * look a world index gets, and where a run started at a chosen level lands. The cases write the
 * settings and the data model first, then call the controller, and read the outcome back from the
 * same data model or from the returned style. Indices outside the authored lists are covered as
 * well as empty lists.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/shared/WorldStylingModel.h"
#include "game/worlds/WorldTestSupport.h"

namespace game {
namespace {

using testing::WorldFixture;

// One win: the stored state before it, the answer expected before it, and the stored state
// expected after it.
struct ProgressCase {
    const char* name;
    // Entry i is the length of world i; worlds past the end use the last entry, negative ones the
    // first.
    std::vector<int> levelsPerWorld;
    int worldIndex;
    int completed;
    bool lastLevel;
    int worldAfterWin;
    int completedAfterWin;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(WorldProgressTest, WinCountsTowardsTheWorldAndCompletesIt) {
    const ProgressCase& c = GetParam();
    WorldFixture f;
    f.settings.levelsPerWorld = c.levelsPerWorld;
    f.dataModel->SetWorldIndex(c.worldIndex);
    f.dataModel->SetLevelsCompletedSinceNewWorld(c.completed);
    WorldController& worlds = f.Worlds();

    // Asked before the win is counted, because completing a world sets the count back to zero.
    EXPECT_EQ(worlds.IsLastLevelOfWorld(), c.lastLevel);
    worlds.IncreaseProgress();

    EXPECT_EQ(f.dataModel->WorldIndex(), c.worldAfterWin);
    EXPECT_EQ(f.dataModel->LevelsCompletedSinceNewWorld(), c.completedAfterWin);
}

// With a length of 10 and 9 levels completed, the tenth is the last, so a win gives world 1 with a
// count of 0. With lengths {3, 5}, world 7 takes length 5, so 4 completed leads to world 8. World
// -1 takes length 3, so 2 completed leads to world 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldProgressTest,
    ::testing::Values(ProgressCase{"EightOfTen", {10}, 0, 8, false, 0, 9},
                      ProgressCase{"NineOfTen", {10}, 0, 9, true, 1, 0},
                      ProgressCase{"FirstWorldOfThree", {3, 5}, 0, 2, true, 1, 0},
                      ProgressCase{"SecondWorldOfFive", {3, 5}, 1, 2, false, 1, 3},
                      ProgressCase{"SecondWorldEnds", {3, 5}, 1, 4, true, 2, 0},
                      ProgressCase{"LaterWorldsTakeTheLastLength", {3, 5}, 7, 4, true, 8, 0},
                      ProgressCase{"NegativeWorldTakesTheFirstLength", {3, 5}, -1, 2, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct LookCase {
    int worldIndex;
    // Index into the authored worlds whose title is expected.
    int look;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const LookCase& c, std::ostream* os) {
    *os << "world " << c.worldIndex;
}

class WorldLookTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(WorldLookTest, LooksRepeatThroughTheAuthoredWorlds) {
    WorldFixture f;
    f.dataModel->SetWorldIndex(GetParam().worldIndex);

    EXPECT_EQ(f.Worlds().CurrentWorldStyle().title,
              f.settings.worlds[static_cast<size_t>(GetParam().look)].title);
}

// Three looks are authored, so world 3 wraps to look 0 and world 4 to look 1. World -1 must wrap
// to 2, where a plain C++ remainder would give -1, no valid index.
INSTANTIATE_TEST_SUITE_P(Cases, WorldLookTest,
                         ::testing::Values(LookCase{0, 0}, LookCase{2, 2}, LookCase{3, 0}, LookCase{4, 1},
                                           LookCase{-1, 2}));

struct StartCase {
    const char* name;
    std::vector<int> levelsPerWorld;
    // Counted from zero over the whole game, not within a world.
    int levelIndex;
    int worldIndex;
    int completed;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class WorldStartTest : public ::testing::TestWithParam<StartCase> {};

// A run started at a chosen level (--level) plays it in its own world, as far into it as the levels
// before it.
TEST_P(WorldStartTest, StartingAtALevelPutsTheRunInThatLevelsWorld) {
    const StartCase& c = GetParam();
    WorldFixture f;
    f.settings.levelsPerWorld = c.levelsPerWorld;
    // A starting state that no case expects, so a MoveToLevel that left either value as it was
    // would fail.
    f.dataModel->SetWorldIndex(5);
    f.dataModel->SetLevelsCompletedSinceNewWorld(1);

    f.Worlds().MoveToLevel(c.levelIndex);

    EXPECT_EQ(f.dataModel->WorldIndex(), c.worldIndex);
    EXPECT_EQ(f.dataModel->LevelsCompletedSinceNewWorld(), c.completed);
}

// Whole worlds are taken off the level index until the rest fits in one. For {9, 8, 8}, 24 - 9 - 8
// leaves 7 in world 2. For {3, 5}, 14 - 3 - 5 - 5 leaves 1 in world 3, as the length 5 repeats.
INSTANTIATE_TEST_SUITE_P(Cases, WorldStartTest,
                         ::testing::Values(StartCase{"First", {9, 8, 8}, 0, 0, 0},
                                           StartCase{"LastOfTheFirstWorld", {9, 8, 8}, 8, 0, 8},
                                           StartCase{"FirstOfTheSecondWorld", {9, 8, 8}, 9, 1, 0},
                                           StartCase{"LastOfTheGame", {9, 8, 8}, 24, 2, 7},
                                           StartCase{"PastTheListTheLastLengthRepeats", {3, 5}, 14, 3, 1},
                                           StartCase{"NegativeIsTheFirst", {3, 5}, -2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WorldControllerTest, EmptyAuthoredListsAreReportedNotRead) {
    WorldFixture f;
    f.settings.worlds.clear();
    f.settings.levelsPerWorld.clear();

    // The style needs an entry in the list of worlds, the other two calls a length; with neither
    // there is no last entry to fall back on.
    EXPECT_THROW(f.Worlds().CurrentWorldStyle(), std::logic_error);
    EXPECT_THROW(f.Worlds().LevelsInCurrentWorld(), std::logic_error);
    EXPECT_THROW(f.Worlds().MoveToLevel(3), std::logic_error);
}

}  // namespace
}  // namespace game
