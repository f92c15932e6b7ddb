/*
 * Checks that won levels are recorded in the play statistics when tracking is on. The fixture
 * installs the signal bus and the statistics bindings, then runs a frame so that the controller is
 * subscribed. A test fires a level-finished signal on the bus, the controller turns it into an
 * entry, and the test reads the model. Log lines are caught in a list for the test of the message.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/scene/GameObject.h"
#include "game/economy/LevelPlayStatisticsController.h"
#include "game/economy/LevelPlayStatisticsInstaller.h"
#include "game/economy/LevelPlayStatisticsModel.h"
#include "game/level/AbstractLevel.h"
#include "game/level/LevelController.h"
#include "game/shared/LevelFinishedSignal.h"
#include "support/TestRuntime.h"

using game::LevelFinishedSignal;
using game::LevelPlayStatisticsController;
using game::LevelPlayStatisticsModel;

namespace {

// A level of another kind than the game's.
class GeneratedLevel : public game::AbstractLevel {};

// The main scene's statistics, installed as the scene context does it, with
// the bus that carries LevelFinishedSignal.
struct StatisticsWorld : testing::Test {
    testing_support::TestRuntime t;
    // The members below are built in this order: the runtime's scene goes into the container, and
    // the container into the bus.
    engine::Container container{nullptr, &t.scene};
    engine::SignalBus& bus = engine::SignalBusInstaller::Install(container);
    game::LevelPlayStatisticsInstaller& installer =
        t.Create("Scene Context").AddComponent<game::LevelPlayStatisticsInstaller>();
    std::vector<std::string> lines;
    // The log switch is shared by the whole process, so its old value is kept here for the
    // destructor to put back.
    bool logWasEnabled = engine::Log::Enabled();

    StatisticsWorld() {
        bus.Declare<LevelFinishedSignal>().OptionalSubscriber();
        installer.InstallBindings(container);
        container.CreateEagerInstances();
        t.Frame();  // the controller subscribes on its first frame
        engine::Log::SetEnabled(true);
        // Set after the first frame, so the list leaves out whatever was logged during set-up. The
        // sink captures this fixture and has to be taken out before the fixture goes.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { lines.push_back(line); });
    }
    ~StatisticsWorld() override {
        engine::Log::SetSink({});
        engine::Log::SetEnabled(logWasEnabled);
    }

    // The tests read the model through the container but clear and fill it through the installer;
    // this works because both lead to the same object.
    LevelPlayStatisticsController& Controller() { return container.Resolve<LevelPlayStatisticsController>(); }
    const LevelPlayStatisticsModel& Model() { return container.Resolve<LevelPlayStatisticsModel>(); }

    template <typename Level>
    Level& MakeLevel() {
        // The object stays inactive while the component is added, so the maximum points are in
        // place by the time the level is activated.
        engine::GameObject& object = t.Create("Level");
        object.SetActive(false);
        auto& level = object.AddComponent<Level>();
        // Decided at compile time, so the call is not compiled for a level type without such a
        // method.
        if constexpr (std::is_same_v<Level, game::LevelController>) level.SetMaximumAttainablePoints(10);
        object.SetActive(true);
        return level;
    }
};

}  // namespace

TEST_F(StatisticsWorld, OnlyWonGameLevelsWithTrackingOnAreRecorded) {
    struct Case {
        const char* name;
        bool tracking;
        bool success;
        bool gameLevel;
        size_t entries;
    };
    const std::vector<Case> cases{
        {"won with tracking", true, true, true, 1},
        {"lost with tracking", true, false, true, 0},
        {"won without tracking", false, true, true, 0},
        {"won, but another kind of level", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture: without this, the entry from the first case would still be
        // there and the second would count 1 instead of 0.
        installer.Model().Clear();
        Controller().SetTrackingEnabled(c.tracking);
        // The two level types have no common reference type of their own, so one side is cast to
        // the base for the conditional to compile.
        game::AbstractLevel& level =
            c.gameLevel ? static_cast<game::AbstractLevel&>(MakeLevel<game::LevelController>())
                        : MakeLevel<GeneratedLevel>();
        bus.Fire(LevelFinishedSignal{level, c.success});
        EXPECT_EQ(Model().entries.size(), c.entries);
    }
}

// No points are scored before the signal is fired, hence the "points: 0" in the expected line.
TEST_F(StatisticsWorld, ARecordedWinCarriesTheLevelsNameAndPointsAndIsLogged) {
    Controller().SetTrackingEnabled(true);
    auto& level = MakeLevel<game::LevelController>();
    bus.Fire(LevelFinishedSignal{level, true});
    ASSERT_EQ(Model().entries.size(), 1u);
    EXPECT_EQ(Model().entries[0],
              (LevelPlayStatisticsModel::Entry{level.LevelName(), level.TotalPointsAttained()}));
    // Fatal, since calling back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[LevelPlayStatisticsController] Tracked level play statistic: (level: " +
                                level.LevelName() + ", points: 0)");
}

// Entries are not merged by level name, so the same level can appear more than once in the record.
TEST_F(StatisticsWorld, WinningTheSameLevelTwiceAddsTwoEntries) {
    Controller().SetTrackingEnabled(true);
    auto& level = MakeLevel<game::LevelController>();
    bus.Fire(LevelFinishedSignal{level, true});
    bus.Fire(LevelFinishedSignal{level, true});
    ASSERT_EQ(Model().entries.size(), 2u);
    EXPECT_EQ(Model().entries[0], Model().entries[1]);
}

// Tracking is off to begin with, which is why the tests that expect an entry switch it on first.
TEST_F(StatisticsWorld, TheRecordStartsEmptyAndClearEmptiesIt) {
    EXPECT_TRUE(Model().entries.empty());
    EXPECT_FALSE(Controller().TrackingEnabled());
    installer.Model().Add("Level 1", 3);
    installer.Model().Add("Level 2", 5);
    EXPECT_EQ(Model().entries.back(), (LevelPlayStatisticsModel::Entry{"Level 2", 5}));
    installer.Model().Clear();
    EXPECT_TRUE(Model().entries.empty());
}

TEST_F(StatisticsWorld, AGoneControllerNoLongerListens) {
    // Destroys the object at once, so the count can be read without running a frame.
    t.runtime.DestroyImmediate(Controller().gameObject());
    EXPECT_EQ(bus.SubscriberCount<LevelFinishedSignal>(), 0u);
}
