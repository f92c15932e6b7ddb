// A data model generated at build time from content/persistence/AllTypesDataModel.json next to this
// file: one variable of each type, so the generated frame is compiled and run for all four, and an int
// with a range.
#include "tools/AllTypesDataModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/services/LogCapture.h"
#include "engine/services/PreferencesStore.h"
#include "engine/services/TestDirectory.h"
#include "support/TestRuntime.h"

namespace game {
namespace {

using engine::testing_support::LogCapture;
using engine::testing_support::TestDirectory;

// The authored default, quotes, backslash, newline, tab and accent included.
const std::string kNameDefault = "Ana \"Fists\" O'Neil\\\n\tzweite Zeile \xc3\xa9";

class GeneratedDataModel : public ::testing::Test {
  protected:
    // The stores are made before the runtime and outlive it: destroying a component saves to its store.
    AllTypesDataModel& Create(engine::PreferencesStore& preferences) {
        auto& object = t->Create("Data Model");
        object.SetActive(false);
        auto& model = object.AddComponent<AllTypesDataModel>();
        model.SetPreferences(preferences);
        object.SetActive(true);
        return model;
    }

    TestDirectory dir;
    engine::PreferencesStore store{dir.Path()};
    engine::PreferencesStore reopened;
    std::optional<testing_support::TestRuntime> t{std::in_place};
};

TEST_F(GeneratedDataModel, EmptyStoreGivesTheAuthoredDefaults) {
    const AllTypesDataModel& model = Create(store);
    EXPECT_EQ(model.Lives(), -3);
    EXPECT_EQ(model.Volume(), 0.75f);
    EXPECT_FALSE(model.IsMuted());
    EXPECT_EQ(model.PlayerName(), kNameDefault);
    EXPECT_EQ(model.PlayerNameDefaultValue(), kNameDefault);
}

TEST_F(GeneratedDataModel, EveryTypeSurvivesSaveAndReload) {
    AllTypesDataModel& model = Create(store);
    std::vector<std::string> names;
    model.PlayerNameChange.Subscribe([&](const std::string& name) { names.push_back(name); });
    model.SetLives(-2147483647 - 1);
    model.SetVolume(0.1f);
    model.SetIsMuted(true);
    model.SetPlayerName("Bo \"the\" \\ Brawler\n");
    EXPECT_EQ(names, std::vector<std::string>{"Bo \"the\" \\ Brawler\n"});
    model.Save();

    reopened.Open(dir.Path());
    EXPECT_EQ(reopened.GetInt("IsMuted"), 1);
    const AllTypesDataModel& reloaded = Create(reopened);
    EXPECT_EQ(reloaded.Lives(), -2147483647 - 1);
    EXPECT_EQ(reloaded.Volume(), 0.1f);
    EXPECT_TRUE(reloaded.IsMuted());
    EXPECT_EQ(reloaded.PlayerName(), "Bo \"the\" \\ Brawler\n");
}

TEST_F(GeneratedDataModel, RangedIntIsBroughtIntoItsRangeOnLoad) {
    struct Case {
        int stored;
        int loaded;
    };
    for (const Case c : {Case{7, 3}, Case{-2147483647 - 1, 0}, Case{2, 2}, Case{2147483647, 3}}) {
        SCOPED_TRACE(c.stored);
        engine::PreferencesStore edited;
        edited.SetInt("Stars", c.stored);
        AllTypesDataModel& model = Create(edited);
        EXPECT_EQ(model.Stars(), c.loaded);
        // Destroying the model saves to its store, so it goes while the store is still there.
        engine::Runtime::Current()->DestroyImmediate(model.gameObject());
    }
}

TEST_F(GeneratedDataModel, StoreSetAfterCreationLoadsAtOnce) {
    store.SetString("PlayerName", "Cy");
    LogCapture log;
    auto& object = t->Create("Data Model");
    auto& model = object.AddComponent<AllTypesDataModel>();
    EXPECT_EQ(model.PlayerName(), kNameDefault);
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"[AllTypesDataModel] no preferences store set: the "
                                                       "player data starts from defaults"});

    model.SetPreferences(store);
    EXPECT_EQ(model.PlayerName(), "Cy");
    t.reset();
    EXPECT_EQ(store.GetString("PlayerName"), "Cy");
}

}  // namespace
}  // namespace game
