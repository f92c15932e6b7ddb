/*
 * Checks how the controller moves, stores and resets its two counters: the level index, a
 * zero-based position in the ordered list, and the level progression, which starts at 1 and grows
 * with each win. Tests seed the preferences before Create, so the controller starts from them as
 * from an earlier run, then compare both its getters and the stored keys. While the progression is
 * within the list's length, levels come in plain order; beyond it, levels not enabled for later
 * playthroughs are passed over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/level/LevelTestSupport.h"

namespace game {
namespace {

using testing::LevelManagementFixture;
using testing::LogLines;

struct WinCase {
    const char* name;
    int count;
    // Indices that are played once and then passed over; SetLevels turns them into entries with
    // the later-playthrough flag off.
    std::vector<int> firstPlaythroughOnly;
    int index;
    int progression;
    int expectedIndex;
    int expectedProgression;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const WinCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelWinTest : public ::testing::TestWithParam<WinCase> {};

// Both the getters and the preferences are compared, since a win has to be saved at once and not
// just counted in memory.
TEST_P(LevelWinTest, WinningMovesTheCountersAndSavesThem) {
    const WinCase& c = GetParam();
    LevelManagementFixture f;
    f.SetLevels(c.count, c.firstPlaythroughOnly);
    f.preferences.SetInt("Level Index", c.index);
    f.preferences.SetInt("Level Progression", c.progression);
    auto& levels = f.Create();

    levels.IncreaseLevel();

    EXPECT_EQ(levels.LevelIndex(), c.expectedIndex);
    EXPECT_EQ(levels.LevelProgression(), c.expectedProgression);
    // The fallback of -1 is no valid counter, so a key that was never written cannot pass as a
    // correct value.
    EXPECT_EQ(f.preferences.GetInt("Level Index", -1), c.expectedIndex);
    EXPECT_EQ(f.preferences.GetInt("Level Progression", -1), c.expectedProgression);
}

// With five levels, a win at index 4 and progression 5 gives progression 6, past the first
// playthrough: the index wraps to 0, and with 0 and 1 switched off it moves on to 2. The search
// only goes forward: from index 2 with just 1 enabled, the next index 3 is kept although it is
// switched off. At progression 1 a win leads to 2, still in the first playthrough, so the
// switched-off index 1 is used anyway.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelWinTest,
    ::testing::Values(WinCase{"FirstPlaythroughInOrder", 5, {}, 0, 1, 1, 2},
                      WinCase{"LastOfFirstPlaythroughWraps", 5, {}, 4, 5, 0, 6},
                      WinCase{"SecondPlaythroughGoesOn", 5, {}, 0, 6, 1, 7},
                      WinCase{"WrapSkipsFirstPlaythroughOnly", 5, {0, 1}, 4, 5, 2, 6},
                      WinCase{"LaterWrapSkipsFirstPlaythroughOnly", 5, {0, 1}, 4, 10, 2, 11},
                      WinCase{"NothingEnabledAheadKeepsTheNextIndex", 5, {0, 2, 3, 4}, 2, 7, 3, 8},
                      WinCase{"FirstPlaythroughIgnoresTheFlags", 5, {1, 2}, 0, 1, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Repeating holds the index but still counts the win, so the progression goes from 9 to 10 while
// the index stays at 1.
TEST(LevelProgressionTest, GeneratedLevelMarkedToRepeatKeepsItsIndex) {
    LevelManagementFixture f;
    f.SetLevels(3);
    LevelWrapper repeating(std::make_shared<testing::TestGeneratedLevel>("Endless"), "Host");
    repeating.SetRepeatInfinitely(true);
    f.settings.orderedLevels[1] = repeating;
    f.preferences.SetInt("Level Index", 1);
    f.preferences.SetInt("Level Progression", 9);
    auto& levels = f.Create();
    // Created after the controller, so it holds only lines written from here on. It is also
    // destroyed before the fixture, so its sink is removed before the teardown.
    LogLines log;

    levels.IncreaseLevel();

    EXPECT_EQ(levels.LevelIndex(), 1);
    EXPECT_EQ(levels.LevelProgression(), 10);
    EXPECT_TRUE(
        log.Contains("[DefaultLevelManagementController] Level 1 is set to repeat. Increasing level "
                     "progression from 9 -> 10."));
}

// The flag takes effect on generated levels only; a scene level carrying it moves on from index 1
// to 2 like any other.
TEST(LevelProgressionTest, SceneLevelWithTheRepeatFlagDoesNotRepeat) {
    LevelManagementFixture f;
    f.SetLevels(3);
    f.settings.orderedLevels[1].repeatInfinitely = true;
    f.preferences.SetInt("Level Index", 1);
    f.preferences.SetInt("Level Progression", 2);
    auto& levels = f.Create();

    levels.IncreaseLevel();

    EXPECT_EQ(levels.LevelIndex(), 2);
}

// There is no list to step through, so the index stays at 0, but the win is still counted and
// nothing throws.
TEST(LevelProgressionTest, EmptyListStillAdvancesTheProgression) {
    LevelManagementFixture f;
    f.preferences.SetInt("Level Progression", 4);
    auto& levels = f.Create();
    LogLines log;

    levels.IncreaseLevel();

    EXPECT_EQ(levels.LevelProgression(), 5);
    EXPECT_EQ(levels.LevelIndex(), 0);
    EXPECT_TRUE(log.Contains("[DefaultLevelManagementController] Increasing level progression from 4 -> 5."));
}

TEST(LevelProgressionTest, EmptyListRefusesToGiveALevel) {
    LevelManagementFixture f;
    auto& levels = f.Create();
    LogLines log;

    // With no entries there is nothing to fall back to, so the call throws after logging, unlike a
    // too large index on a filled list, which is reset.
    EXPECT_THROW(levels.GetLevelAtIndex(0), std::out_of_range);
    EXPECT_TRUE(
        log.Contains("[DefaultLevelManagementController] The ordered levels list is empty! Could not load "
                     "level with index 0."));
}

// A too large stored index is not corrected on creation, only when a level is asked for.
// GetLevelAtIndex therefore has a side effect: index 12 with five levels gives the first level,
// sets the counter to 0 and saves it.
TEST(LevelProgressionTest, StoredIndexBeyondTheListIsResetAndSaved) {
    LevelManagementFixture f;
    f.SetLevels(5);
    f.preferences.SetInt("Level Index", 12);
    auto& levels = f.Create();
    EXPECT_EQ(levels.LevelIndex(), 12) << "values are taken as stored";
    LogLines log;

    const LevelWrapper level = levels.GetLevelAtIndex(levels.LevelIndex());

    EXPECT_EQ(level.SceneName(), "L1");
    EXPECT_EQ(levels.LevelIndex(), 0);
    EXPECT_EQ(f.preferences.GetInt("Level Index", -1), 0);
    EXPECT_TRUE(
        log.Contains("[DefaultLevelManagementController] Loading level with index 12 is out of bounds of the "
                     "ordered levels list (count = 5).\r\nResetting LevelIndex and saving."));
}

// A save edited to a negative index would otherwise never load a level again.
TEST(LevelProgressionTest, NegativeStoredIndexLoadsAsTheFirstLevel) {
    LevelManagementFixture f;
    f.SetLevels(5);
    f.preferences.SetInt("Level Index", -2);
    f.preferences.SetInt("Level Progression", -7);
    auto& levels = f.Create();

    // Negative stored values are corrected on creation, the index to 0 and the progression to 1,
    // while a too large index is kept until it is used.
    EXPECT_EQ(levels.LevelIndex(), 0);
    EXPECT_EQ(levels.LevelProgression(), 1);
    EXPECT_EQ(levels.GetLevelAtIndex(levels.LevelIndex()).SceneName(), "L1");
    EXPECT_THROW(levels.GetLevelAtIndex(-2), std::out_of_range) << "a negative index asked for in code";
}

// One input for a setter and the value expected afterwards, both in memory and in the preferences.
// The index and the progression suites share it.
struct ValueCase {
    int value;
    int stored;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.value << " is stored as " << c.stored;
}

class LevelProgressionSetterTest : public ::testing::TestWithParam<ValueCase> {};

// The progression is clamped, not wrapped: 0 and -3 both become 1, while 1 and 7 pass unchanged.
TEST_P(LevelProgressionSetterTest, NeverGoesBelowOneAndIsSaved) {
    LevelManagementFixture f;
    f.SetLevels(5);
    auto& levels = f.Create();

    levels.SetLevelProgression(GetParam().value);

    EXPECT_EQ(levels.LevelProgression(), GetParam().stored);
    EXPECT_EQ(f.preferences.GetInt("Level Progression", -1), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelProgressionSetterTest,
                         ::testing::Values(ValueCase{0, 1}, ValueCase{-3, 1}, ValueCase{1, 1},
                                           ValueCase{7, 7}));

class LevelIndexSetterTest : public ::testing::TestWithParam<ValueCase> {};

// The index wraps around instead of being clamped: with five levels, one step before the start,
// -1, gives 4, and one step past the end, 5, gives 0.
TEST_P(LevelIndexSetterTest, WrapsIntoTheListAndIsSaved) {
    LevelManagementFixture f;
    f.SetLevels(5);
    auto& levels = f.Create();

    levels.SetLevelIndex(GetParam().value);

    EXPECT_EQ(levels.LevelIndex(), GetParam().stored);
    EXPECT_EQ(f.preferences.GetInt("Level Index", -9), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelIndexSetterTest,
                         ::testing::Values(ValueCase{-1, 4}, ValueCase{5, 0}, ValueCase{3, 3},
                                           ValueCase{0, 0}));

// Clearing writes the start values instead of deleting the keys, so reading with a fallback of -1
// finds 0 and 1. The log line carries the owner "LevelController", not the class name used by the
// other lines.
TEST(LevelProgressionTest, ClearWritesTheStartCountersAndLogsTheFixedLine) {
    LevelManagementFixture f;
    f.SetLevels(5);
    f.preferences.SetInt("Level Index", 3);
    f.preferences.SetInt("Level Progression", 14);
    auto& levels = f.Create();
    LogLines log;

    levels.Clear();

    EXPECT_EQ(levels.LevelIndex(), 0);
    EXPECT_EQ(levels.LevelProgression(), 1);
    EXPECT_EQ(f.preferences.GetInt("Level Index", -1), 0);
    EXPECT_EQ(f.preferences.GetInt("Level Progression", -1), 1);
    EXPECT_TRUE(log.Contains("[LevelController] Cleared level to 0, level progression to 1."));
}

TEST(LevelProgressionTest, DestroyingTheControllerSavesTheCounters) {
    LevelManagementFixture f;
    f.SetLevels(5);
    auto& levels = f.Create();
    levels.SetLevelIndex(2);
    // Wipes what the setter has just saved, so the values found below can only come from the save
    // made on destruction.
    f.preferences.DeleteAll();

    // Both the reference and the fixture's controller pointer dangle after this, so neither they
    // nor Create may be used again in this test.
    engine::Runtime::Current()->DestroyImmediate(levels.gameObject());

    EXPECT_EQ(f.preferences.GetInt("Level Index", -1), 2);
    EXPECT_EQ(f.preferences.GetInt("Level Progression", -1), 1);
}

TEST(LevelProgressionTest, EnumeratorFollowsTheComingWinsWithoutChangingTheCounters) {
    LevelManagementFixture f;
    f.SetLevels(5, {0});
    f.preferences.SetInt("Level Index", 3);
    f.preferences.SetInt("Level Progression", 4);
    auto& levels = f.Create();

    // The first call gives the current level itself, not the one after it. L2 comes twice below:
    // position 0 is passed over in favour of 1, and the following step lands on position 1 anyway.
    auto next = levels.GetLevelWrapperEnumeratorFromCurrent();
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) names.push_back(next().SceneName());

    // (3,4) (4,5) then the second playthrough: (5,6) wraps to 0, which is first-playthrough only.
    EXPECT_EQ(names, (std::vector<std::string>{"L4", "L5", "L2", "L2", "L3"}));
    EXPECT_EQ(levels.LevelIndex(), 3);
    EXPECT_EQ(levels.LevelProgression(), 4);
}

TEST(LevelProgressionTest, NextLevelIndexPeeksWithoutMoving) {
    LevelManagementFixture f;
    f.SetLevels(5, {0, 1});
    f.preferences.SetInt("Level Index", 4);
    f.preferences.SetInt("Level Progression", 5);
    auto& levels = f.Create();

    // The same starting point as a wrapping win: 4 wraps to 0, and 0 and 1 are passed over, which
    // leaves 2.
    EXPECT_EQ(levels.NextLevelIndex(), 2);
    EXPECT_EQ(levels.LevelIndex(), 4);
}

}  // namespace
}  // namespace game
