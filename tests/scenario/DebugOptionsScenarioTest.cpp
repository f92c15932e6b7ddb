/*
 * Drives the game through its debug options panel and checks that each call reaches the real state
 * behind it: saved counters, player data, play statistics and the screens for a failed level. The
 * base fixture starts a session and brings it to an idle main menu before a test body runs.
 * Derived fixtures swap the shipped levels for a single street with guards, so that knock-outs can
 * be counted. Two tables of cases cover the wrapping of the level index and the choice between the
 * revive and retry screens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/LevelPlayStatisticsController.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/screens/MainScreenController.h"
#include "game/screens/RetryScreenController.h"
#include "game/screens/ReviveScreenController.h"
#include "game/shared/DataModel.h"
#include "game/tooling/DebugOptions.h"
#include "scenario/GameSession.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

class DebugOptionsScenario : public ::testing::Test {
  protected:
    DebugOptionsScenario() : DebugOptionsScenario(nullptr) {}
    // With a test street as the only level, when `testLevel` names one.
    explicit DebugOptionsScenario(const char* testLevel)
        : session(directory.Path(), testLevel ? OverContent(ContentWithTestLevel(directory.Path(), testLevel))
                                              : GameSession::Options{}) {}

    // The menu is looked up again on each poll because it may not exist yet when polling starts. A
    // timeout here is a fatal failure, so gtest skips the test body instead of running it on a
    // half-started game.
    void SetUp() override {
        ASSERT_TRUE(session.RunUntil([&] {
            auto* main = session.Find<game::MainScreenController>();
            return main && main->IsShowing() && !main->IsAnimating();
        }));
    }

    game::DebugOptions& Options() { return session.Project().GetDebugOptions(); }

    // Must stay declared before the session: members are built in this order, and the session's
    // constructor already uses the directory's path. It is also destroyed last, after the session
    // has ended.
    TestDirectory directory;
    GameSession session;
};

// On a street of two guards, whatever the shipped first level holds.
class TwoGuardScenario : public DebugOptionsScenario {
  protected:
    TwoGuardScenario() : DebugOptionsScenario("Two Guard Street") {}
};

// Indexes given in terms of the number of levels in the shipped list.
struct IndexCase {
    const char* name;
    // Both functions take the level count, so a case holds for a shipped list of any length. The
    // lambdas in the table capture nothing and therefore convert to plain function pointers.
    int (*set)(int levels);
    int (*stored)(int levels);
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

class DebugLevelIndexTest : public DebugOptionsScenario, public ::testing::WithParamInterface<IndexCase> {};

// With ten levels, setting 10 stores 0, setting 15 also stores 0 and not the remainder 5, and
// setting -1 stores 9. The panel is told once, whether or not the value had to be wrapped.
TEST_P(DebugLevelIndexTest, SettingTheIndexWrapsItAndTellsThePanel) {
    std::vector<std::string> changed;
    Options().PropertyChanged.Subscribe(
        [&](game::DebugOptions&, const std::string& name) { changed.push_back(name); });

    const int levels = ShippedLevelCount();
    const int stored = GetParam().stored(levels);
    Options().SetLevelIndex(GetParam().set(levels));

    EXPECT_EQ(Options().LevelIndex(), stored);
    // No frame is run between the setter and this read, so the value has to be on disk without
    // waiting for a later tick.
    EXPECT_EQ(StoredInt(session.PreferencesOnDisk(), "Level Index"), stored);
    EXPECT_EQ(changed, std::vector<std::string>{"LevelIndex"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DebugLevelIndexTest,
    ::testing::Values(IndexCase{"Second", [](int) { return 1; }, [](int) { return 1; }},
                      IndexCase{"OnePastTheEnd", [](int n) { return n; }, [](int) { return 0; }},
                      IndexCase{"FarPastTheEnd", [](int n) { return n + 5; }, [](int) { return 0; }},
                      IndexCase{"Negative", [](int) { return -1; }, [](int n) { return n - 1; }}));

TEST_F(DebugOptionsScenario, TrackingSwitchReachesThePlayStatistics) {
    ASSERT_NE(session.Find<game::LevelPlayStatisticsController>(), nullptr);
    EXPECT_FALSE(Options().TrackingEnabled());

    Options().SetTrackingEnabled(true);

    EXPECT_TRUE(session.Find<game::LevelPlayStatisticsController>()->TrackingEnabled());
    EXPECT_TRUE(Options().TrackingEnabled());
}

TEST_F(DebugOptionsScenario, DataFieldsReadAndWriteThePlayerData) {
    Options().SetCurrency(120);
    Options().SetIsHapticEnabled(false);

    EXPECT_EQ(session.Data()->Currency(), 120);
    EXPECT_FALSE(session.Data()->IsHapticEnabled());
    EXPECT_EQ(Options().Currency(), 120);
    EXPECT_FALSE(Options().IsHapticEnabled());
}

TEST_F(DebugOptionsScenario, ClearLevelDataResetsTheCountersAndTellsThePanel) {
    // Both counters are moved off their reset values first, since otherwise a clear that did
    // nothing would pass.
    Options().SetLevelIndex(2);
    Options().SetLevelProgression(9);
    std::vector<std::string> changed;
    // Subscribing comes after the two setters so that their own notifications don't end up in the
    // list. The final comparison is exact and ordered: the index is announced before the
    // progression.
    Options().PropertyChanged.Subscribe(
        [&](game::DebugOptions&, const std::string& name) { changed.push_back(name); });

    Options().ClearLevelData();

    EXPECT_EQ(Options().LevelIndex(), 0);
    EXPECT_EQ(Options().LevelProgression(), 1);
    EXPECT_EQ(changed, (std::vector<std::string>{"LevelIndex", "LevelProgression"}));
}

TEST_F(DebugOptionsScenario, FinishLevelFailDuringTheMainMenuRunsTheFailurePath) {
    // The level has not been started at this point, because the fixture stops at the menu. The
    // failure must still lead to the retry screen within 200 frames.
    Options().FinishLevelFail();

    auto* retry = session.Find<game::RetryScreenController>();
    ASSERT_TRUE(session.RunUntilShown(*retry, 200));
    EXPECT_EQ(session.Levels()->LevelProgression(), 1) << "a failure saves nothing";
}

TEST_F(TwoGuardScenario, KnockOutsCountTheirPointsAndAChainCountsDouble) {
    game::LevelController& level = *session.CurrentLevel();
    level.StartLevel();
    auto enemies = level.ComputerPlayerControllers();
    ASSERT_GE(enemies.size(), 2u);

    enemies[0]->Die();
    // The chain position is set by hand here, in place of a flying body. It has to be set before
    // Die, where the points are counted: 1 for the first guard plus 2 for the second gives 3.
    enemies[1]->SetDeathInChain(2);
    enemies[1]->Die();

    EXPECT_EQ(level.EnemiesKilled(), 2);
    EXPECT_EQ(level.TotalPointsAttained(), 3);
}

// The revive screen is expected when a video is available, at least one guard is down and no
// revive was used before. Each of the other three cases breaks one of these conditions.
struct FailScreenCase {
    const char* name;
    bool videoAvailable;
    int knockOuts;
    bool revivedBefore;
    bool revive;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const FailScreenCase& c, std::ostream* os) {
    *os << c.name;
}

class FailScreenTest : public TwoGuardScenario, public ::testing::WithParamInterface<FailScreenCase> {};

TEST_P(FailScreenTest, ReviveIsOfferedOnlyWhenItCanBeUsed) {
    const FailScreenCase& c = GetParam();
    session.Sdk().SetRewardedVideoAvailable(c.videoAvailable);
    game::LevelController& level = *session.CurrentLevel();
    level.StartLevel();
    // The count doubles as an index into the guards, so a case may not ask for more knock-outs
    // than the street has guards. The largest value in the table is 2.
    for (int i = 0; i < c.knockOuts; ++i) level.ComputerPlayerControllers()[static_cast<size_t>(i)]->Die();
    if (c.revivedBefore) level.RevivePlayer().Done();

    game::ScreenController& chosen = session.Game()->GetFailScreen();

    // Screens are compared by address, and the outcome of that comparison must equal the expected
    // flag.
    EXPECT_EQ(&chosen == session.Find<game::ReviveScreenController>(), c.revive);
    if (!c.revive) {
        // The retry screen chosen directly must not believe that the player came to it from a
        // declined revive.
        EXPECT_FALSE(session.Find<game::RetryScreenController>()->TransitionFromRevive());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailScreenTest,
                         ::testing::Values(FailScreenCase{"Offered", true, 1, false, true},
                                           FailScreenCase{"NoKnockOut", true, 0, false, false},
                                           FailScreenCase{"NoVideo", false, 2, false, false},
                                           FailScreenCase{"AlreadyRevived", true, 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenario
