/*
 * Checks how level scenes are loaded and unloaded through the level controller, with real scene
 * files and a running runtime. The test class writes three small scenes into a temporary directory
 * and points the runtime's content there. A typical test fills the ordered list and the stored
 * counters, calls Create, starts a load and runs frames until the returned promise settles.
 * Loading and unloading take frames, so a promise has to settle before its value or the scene's
 * objects are looked at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/di/DiTypes.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/services/TestDirectory.h"
#include "game/level/LevelTestSupport.h"

namespace game {
namespace {

using engine::testing_support::TestDirectory;
using testing::LevelManagementFixture;

// The smallest level root: the identity and protocol of every level, nothing else.
class TestLevel : public AbstractLevel {
  public:
};

constexpr const char* kLevelScene = R"({ "objects": [
  { "name": "Scene Context", "components": [ { "type": "SceneContext" } ] },
  { "name": "Level", "components": [ { "type": "TestLevel" } ], "children": [ { "name": "Ground" } ] }
] })";

constexpr const char* kSceneWithoutLevel = R"({ "objects": [ { "name": "Nothing" } ] })";

constexpr const char* kSceneWithTwoLevels = R"({ "objects": [
  { "name": "A", "components": [ { "type": "TestLevel" } ] },
  { "name": "B", "components": [ { "type": "TestLevel" } ] }
] })";

class LevelLoadingTest : public ::testing::Test {
  protected:
    // Types are registered before any load, because scene files name their components by text: the
    // string given for TestLevel has to equal the "type" in the JSON above. No Missing.json is
    // written, and one of the bad cases relies on that.
    LevelLoadingTest() {
        engine::RegisterDiTypes(f.t.runtime.Types());
        f.t.runtime.Types().Component<TestLevel>("TestLevel");
        std::filesystem::create_directories(content / "scenes");
        TestDirectory::WriteText(content / "scenes" / "L1.json", kLevelScene);
        TestDirectory::WriteText(content / "scenes" / "Empty.json", kSceneWithoutLevel);
        TestDirectory::WriteText(content / "scenes" / "Twice.json", kSceneWithTwoLevels);
        f.t.runtime.Content().SetRoot(content);
    }

    // Runs frames until the promise settles (or gives up).
    template <typename T>
    void Settle(const engine::Promise<T>& promise) {
        // At most 30 frames run, so a promise that never settles ends the loop instead of hanging
        // the test. Nothing is reported in that case, so callers check the promise's state
        // themselves.
        for (int i = 0; i < 30 && promise.IsPending(); ++i) f.t.Frame();
    }

    // Gives the rejection text, or nullopt when the load resolved or is still pending after
    // Settle. The wrapper gets its scene name directly, so the ordered list can stay empty.
    std::optional<std::string> LoadError(const std::string& sceneName) {
        auto& levels = f.Create();
        LevelWrapper wrapper;
        wrapper.sceneName = sceneName;
        auto load = levels.LoadLevel<TestLevel>(wrapper);
        Settle(load);
        if (!load.IsRejected()) return std::nullopt;
        return engine::PromiseRejections::Describe(load.Error());
    }

    // Destruction runs in reverse order, so the runtime inside f is gone before the directory it
    // reads from.
    TestDirectory directory;
    std::filesystem::path content = directory / "content";
    LevelManagementFixture f;
};

TEST_F(LevelLoadingTest, LoadedLevelReceivesItsIdentity) {
    f.SetLevels(3);
    f.preferences.SetInt("Level Index", 0);
    f.preferences.SetInt("Level Progression", 6);
    auto& levels = f.Create();

    auto load = levels.LoadCurrentLevel<TestLevel>();
    Settle(load);

    ASSERT_TRUE(load.IsResolved());
    TestLevel& level = *load.Value();
    EXPECT_EQ(level.LevelName(), "L1");
    EXPECT_EQ(level.LevelIndex(), 0);
    EXPECT_EQ(level.LevelProgression(), 6);
    // Searching backwards from position 0 can only match at the start, so this is a prefix check;
    // the rest of the id differs per load.
    EXPECT_EQ(level.LevelInstanceId().rfind("L1 ", 0), 0u);
    ASSERT_EQ(levels.LoadedLevels().size(), 1u);
    EXPECT_EQ(&levels.FirstLoadedLevel(), &level);
}

TEST_F(LevelLoadingTest, SameSceneLoadedTwiceGivesTwoLevelsWithTheirOwnIds) {
    f.SetLevels(1);
    auto& levels = f.Create();

    auto first = levels.LoadCurrentLevel<TestLevel>();
    // The second load starts before any frame has run, so both are in flight together and the
    // frames run for the first also advance the second.
    auto second = levels.LoadCurrentLevel<TestLevel>();
    Settle(first);
    Settle(second);

    ASSERT_TRUE(first.IsResolved());
    ASSERT_TRUE(second.IsResolved());
    EXPECT_NE(first.Value(), second.Value());
    EXPECT_NE(first.Value()->LevelInstanceId(), second.Value()->LevelInstanceId());
    EXPECT_EQ(levels.LoadedLevels().size(), 2u);
}

TEST_F(LevelLoadingTest, UnloadRemovesTheLevelAtOnceAndResolvesWhenTheSceneIsGone) {
    f.SetLevels(1);
    auto& levels = f.Create();
    auto load = levels.LoadCurrentLevel<TestLevel>();
    Settle(load);
    ASSERT_TRUE(load.IsResolved());
    // The reference turns false once the level is destroyed, where the plain pointer from the
    // promise would dangle.
    engine::Ref<TestLevel> level(load.Value());

    auto unload = levels.UnloadLevel(*level);

    // No frame has run since the call, so the list is emptied synchronously while the scene itself
    // still waits to go.
    EXPECT_TRUE(levels.LoadedLevels().empty());
    EXPECT_TRUE(unload.IsPending());
    Settle(unload);
    EXPECT_TRUE(unload.IsResolved());
    EXPECT_FALSE(level);
}

TEST_F(LevelLoadingTest, UnloadAllLevelsUnloadsEveryLevel) {
    f.SetLevels(1);
    auto& levels = f.Create();
    auto a = levels.LoadCurrentLevel<TestLevel>();
    auto b = levels.LoadCurrentLevel<TestLevel>();
    Settle(a);
    Settle(b);

    auto all = levels.UnloadAllLevels();
    Settle(all);

    EXPECT_TRUE(all.IsResolved());
    // Looks for level objects in the scenes, not in LoadedLevels, which is already empty before a
    // scene is really gone.
    EXPECT_TRUE(f.t.runtime.Scenes().FindObjectsOfType<TestLevel>().empty());
}

struct BadSceneCase {
    const char* scene;
    // A fragment of the expected rejection text, so the words around it may change freely.
    const char* message;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const BadSceneCase& c, std::ostream* os) {
    *os << c.scene;
}

class BadLevelSceneTest : public LevelLoadingTest, public ::testing::WithParamInterface<BadSceneCase> {};

TEST_P(BadLevelSceneTest, LoadFailsWithAClearMessage) {
    const auto error = LoadError(GetParam().scene);

    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(GetParam().message), std::string::npos) << *error;
    // LoadError created the controller, and the fixture keeps it in this pointer.
    EXPECT_TRUE(f.controller->LoadedLevels().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadLevelSceneTest,
                         ::testing::Values(BadSceneCase{"Missing", "Level scene \"Missing\" did not load"},
                                           BadSceneCase{"Empty", "found 0"},
                                           BadSceneCase{"Twice", "found 2"}));

TEST_F(LevelLoadingTest, EmptyListRejectsTheLoad) {
    auto& levels = f.Create();

    // The list was never filled, so the promise comes back already rejected and no frame is
    // needed.
    auto load = levels.LoadCurrentLevel<TestLevel>();

    EXPECT_TRUE(load.IsRejected());
}

TEST_F(LevelLoadingTest, StartAndFinishReportTheirStatusBeforeTheSignal) {
    f.SetLevels(1);
    auto& levels = f.Create();
    auto load = levels.LoadCurrentLevel<TestLevel>();
    Settle(load);
    ASSERT_TRUE(load.IsResolved());
    TestLevel& level = *load.Value();
    auto& bus = f.container.Resolve<engine::SignalBus>();
    bus.Declare<LevelFinishedSignal>().OptionalSubscriber();
    std::vector<int> statusesAtSignal;
    // Starts as true, so the final check fails if the signal never arrives or does not carry the
    // false result.
    bool success = true;
    bus.Subscribe<LevelFinishedSignal>([&](LevelFinishedSignal& s) {
        // Copies the statuses known when the signal fires. Finding both 1 and 3 here proves that
        // the finish was recorded first; a signal sent earlier would see only 1.
        for (const auto& e : f.progression->events) statusesAtSignal.push_back(e.status);
        success = s.Success();
    });

    level.StartLevel();
    EXPECT_TRUE(level.IsActivated());
    level.FinishLevel(false);

    EXPECT_FALSE(level.IsActivated());
    EXPECT_EQ(statusesAtSignal, (std::vector<int>{1, 3}));
    EXPECT_FALSE(success);
}

}  // namespace
}  // namespace game
