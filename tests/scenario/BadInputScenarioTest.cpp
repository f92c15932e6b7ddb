/*
 * Starts the whole game on damaged saves or broken content and checks that it recovers or reports
 * the problem. A test first writes preferences into its data directory or a changed level list
 * into a copy of the content, then runs a GameSession over them. What follows is read from the
 * running game, from the captured log or from the stored preferences. The order matters: writers
 * close their store before the session opens the same directory, and log capture starts before the
 * session.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"
#include "game/economy/UpgradeController.h"
#include "game/flow/GameController.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/level/LevelController.h"
#include "game/screens/MainScreenController.h"
#include "game/shared/DataModel.h"
#include "scenario/GameSession.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

// Every log line while it lives.
class LogLines {
  public:
    // The old setting is read before the body switches logging on, so the destructor can put it
    // back.
    LogLines() : wasEnabled_(engine::Log::Enabled()) {
        engine::Log::SetEnabled(true);
        // The sink holds a pointer to this object, which is why copying is deleted.
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { text += line + "\n"; });
    }
    ~LogLines() {
        // Taken out before `text` is destroyed, or a later line would be written into a dead
        // string. A sink set before this object is not brought back, so two of these should not
        // overlap.
        engine::Log::SetSink({});
        engine::Log::SetEnabled(wasEnabled_);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    std::string text;

  private:
    bool wasEnabled_;
};

class BadInputScenario : public ::testing::Test {
  protected:
    // A copy of the shipped content with one level list, to break on purpose.
    std::filesystem::path ContentWithLevels(const nlohmann::json& orderedLevels) {
        const auto root = directory / "content";
        // Copying without an overwrite option fails on files that already exist, so a test can
        // call this only once.
        std::filesystem::copy(engine::ContentLibrary::DefaultRoot(), root,
                              std::filesystem::copy_options::recursive);
        // The new settings file has orderedLevels as its only key.
        WriteFile(root / "settings" / "LevelManagementSettings.json",
                  nlohmann::json{{"orderedLevels", orderedLevels}}.dump());
        return root;
    }

    bool MainMenuShown(GameSession& session) {
        return session.RunUntil(
            [&] {
                // Looked up again on each check, because the controller may not exist yet; null
                // counts as not shown. Waiting for the animation to end as well means the tests
                // start from a settled menu.
                auto* main = session.Find<game::MainScreenController>();
                return main && main->IsShowing() && !main->IsAnimating();
            },
            400);
    }

    TestDirectory directory;
    // Built from `directory`, so it must be declared after it. The folder is not created here.
    std::filesystem::path data = directory / "data";
};

TEST_F(BadInputScenario, CorruptPreferencesFileIsSetAsideAndTheGameStartsFresh) {
    std::filesystem::create_directories(data);
    // The JSON breaks off inside an object, so it can't be parsed.
    WriteFile(data / "prefs.json", "{ \"Currency\": { \"int\": 90 ");
    GameSession session(data);

    ASSERT_TRUE(MainMenuShown(session));

    // The starting amount of a fresh game, not the 90 from the broken file.
    EXPECT_EQ(session.Data()->Currency(), 5);
    EXPECT_EQ(session.CurrentLevel()->LevelName(), "Level 1");
    bool setAside = false;
    // Only the start of the name is matched, as the rest is not fixed.
    for (const auto& name : TestDirectory::Entries(data))
        setAside = setAside || name.starts_with("prefs.json.corrupt-");
    EXPECT_TRUE(setAside) << "the broken file is kept beside the new one";
}

TEST_F(BadInputScenario, StoredIndexBeyondTheListLoadsTheFirstLevelAndSavesTheRepair) {
    // Past the end of the level list however many levels it holds.
    const int beyond = ShippedLevelCount() + 6;
    {
        // The block closes this store before the session opens its own on the same directory.
        engine::PreferencesStore store(data);
        store.SetInt("Level Index", beyond);
        store.SetInt("Level Progression", beyond + 1);
    }
    // Declared before the session, so it catches the lines of the start and outlives the session.
    LogLines log;
    GameSession session(data, Logged());

    ASSERT_TRUE(MainMenuShown(session));

    EXPECT_EQ(session.CurrentLevel()->LevelName(), "Level 1");
    EXPECT_EQ(session.Levels()->LevelIndex(), 0);
    EXPECT_EQ(session.Levels()->LevelProgression(), beyond + 1) << "the progression is kept";
    // Read from disk, so a repair made only in memory would fail here.
    EXPECT_EQ(StoredInt(session.PreferencesOnDisk(), "Level Index"), 0);
    const std::string count = std::to_string(ShippedLevelCount());
    EXPECT_NE(log.text.find("Loading level with index " + std::to_string(beyond) +
                            " is out of bounds of the ordered levels list (count = " + count + ")"),
              std::string::npos)
        << log.text;
}

// Saved integers edited to anything: each is brought into its range on load, the menu shows, and no
// arithmetic on them overflows.
struct EditedSaveCase {
    const char* name;
    const char* key;
    int stored;
    // Reads the value back from the running game, after loading has brought it into range.
    std::function<int(GameSession&)> loaded;
    int expected;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const EditedSaveCase& c, std::ostream* os) {
    *os << c.name;
}

class EditedSave : public BadInputScenario, public testing::WithParamInterface<EditedSaveCase> {};

TEST_P(EditedSave, IsBroughtIntoItsRangeAndTheMenuShows) {
    const EditedSaveCase& c = GetParam();
    {
        engine::PreferencesStore store(data);
        store.SetInt(c.key, c.stored);
    }
    GameSession session(data);

    ASSERT_TRUE(MainMenuShown(session));

    EXPECT_EQ(c.loaded(session), c.expected);
}

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

int LevelIndex(GameSession& s) {
    return s.Levels()->LevelIndex();
}
int LevelProgression(GameSession& s) {
    return s.Levels()->LevelProgression();
}

// Low values rise to the bottom of their range: 0 for the level index and the currency, 1 for the
// progression. High ones drop to a cap: 2'147'483'647 becomes 1'000'000'000, which can still be
// counted up without overflow, and the punch level becomes 1000.
INSTANTIATE_TEST_SUITE_P(
    Table, EditedSave,
    testing::Values(EditedSaveCase{"NegativeLevelIndex", "Level Index", -1, LevelIndex, 0},
                    EditedSaveCase{"LowestLevelIndex", "Level Index", kIntMin, LevelIndex, 0},
                    EditedSaveCase{"HighestLevelProgression", "Level Progression", kIntMax, LevelProgression,
                                   1'000'000'000},
                    EditedSaveCase{"ZeroLevelProgression", "Level Progression", 0, LevelProgression, 1},
                    EditedSaveCase{"HighestWorldIndex", "WorldIndex", kIntMax,
                                   [](GameSession& s) { return s.Data()->WorldIndex(); }, 1'000'000'000},
                    EditedSaveCase{"NegativeCurrency", "Currency", -50,
                                   [](GameSession& s) { return s.Data()->Currency(); }, 0},
                    EditedSaveCase{"PunchLevelPastTheCap", "PunchLevel", kIntMax,
                                   [](GameSession& s) { return s.Data()->PunchLevel(); }, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadInputScenario, UpgradeWhoseCostNoIntHoldsIsNeverAffordable) {
    {
        engine::PreferencesStore store(data);
        store.SetInt("PunchLevel", 63);
        // The most an int can hold, so a refusal can't come from a lack of money.
        store.SetInt("Currency", kIntMax);
    }
    GameSession session(data);
    ASSERT_TRUE(MainMenuShown(session));
    auto* upgrade = session.Find<game::UpgradeController>();
    ASSERT_NE(upgrade, nullptr);

    EXPECT_EQ(upgrade->CurrentCost(), game::UpgradeController::kUnaffordable);
    EXPECT_FALSE(upgrade->CanUpgrade());
    // Called although CanUpgrade says no: Upgrade must refuse by itself and leave both the
    // currency and the level alone.
    upgrade->Upgrade();
    EXPECT_EQ(session.Data()->Currency(), kIntMax);
    EXPECT_EQ(session.Data()->PunchLevel(), 63);
}

TEST_F(BadInputScenario, EmptyLevelListIsReportedAndNothingStarts) {
    const auto content = ContentWithLevels(nlohmann::json::array());
    LogLines log;
    GameSession session(data, Logged(content));

    // A fixed run of frames, since no level or menu will appear to wait for.
    session.Frames(120);

    EXPECT_EQ(session.CurrentLevel(), nullptr);
    EXPECT_NE(log.text.find("The ordered levels list is empty!"), std::string::npos) << log.text;
    // The error is also logged as an unhandled promise exception, so both texts are expected.
    EXPECT_NE(log.text.find("Unhandled promise exception from"), std::string::npos) << log.text;
}

TEST_F(BadInputScenario, MissingLevelSceneIsReportedByName) {
    // The braces nest as a list holding one object with one key and value; the scene it names is
    // not in the content.
    const auto content = ContentWithLevels(nlohmann::json::array({{{"sceneName", "Level 404"}}}));
    LogLines log;
    GameSession session(data, Logged(content));

    session.Frames(120);

    EXPECT_EQ(session.CurrentLevel(), nullptr);
    EXPECT_NE(log.text.find("Level scene \"Level 404\" did not load"), std::string::npos) << log.text;
}

TEST_F(BadInputScenario, StoredDataSurvivesARunThatLoadsNoLevel) {
    {
        engine::PreferencesStore store(data);
        store.SetInt("Currency", 77);
        store.SetInt("WorldIndex", 2);
    }
    const auto content = ContentWithLevels(nlohmann::json::array());
    {
        // The block ends the session, with whatever it saves on the way out, before the store
        // below reads the directory.
        GameSession session(data, OverContent(content));
        session.Frames(60);
    }
    engine::PreferencesStore store(data);
    // The default of -1 tells a lost key apart from a value reset to zero.
    EXPECT_EQ(store.GetInt("Currency", -1), 77);
    EXPECT_EQ(store.GetInt("WorldIndex", -1), 2);
}

}  // namespace
}  // namespace scenario
