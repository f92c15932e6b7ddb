/*
 * Checks how the player data model loads its six values from a preferences store, announces
 * changes, and saves or clears them. Values pass through three places: the model's fields, the
 * store in memory and the files on disk. Setters change only the first, saving carries the values
 * through to disk, and clearing empties the store in memory without touching the disk. The tests
 * compare these places separately, reading the disk through a second store opened on the same
 * directory. A model normally gets its store before its object becomes active, because activation
 * triggers the load.
 */
#include "game/shared/DataModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/services/LogCapture.h"
#include "engine/services/PreferencesStore.h"
#include "engine/services/TestDirectory.h"
#include "game/GameTypes.h"
#include "support/TestRuntime.h"

namespace game {
namespace {

using engine::testing_support::LogCapture;
using engine::testing_support::TestDirectory;
using ::testing::ElementsAre;

// The order matters: Values, StoredValues and the expected lists are compared position by
// position, so a new key needs the same place in each of them.
const std::vector<std::string> kKeys = {"Currency",   "WorldIndex",    "LevelsCompletedSinceNewWorld",
                                        "PunchLevel", "IsFirstLaunch", "IsHapticEnabled"};

// The six values as ints, in declaration order (bools as 1/0).
std::vector<int> Values(const DataModel& model) {
    return {model.Currency(),
            model.WorldIndex(),
            model.LevelsCompletedSinceNewWorld(),
            model.PunchLevel(),
            model.IsFirstLaunch() ? 1 : 0,
            model.IsHapticEnabled() ? 1 : 0};
}

// Stands for a key the store does not have.
constexpr int kMissing = -999;

std::vector<int> StoredValues(const engine::PreferencesStore& store) {
    std::vector<int> values;
    for (const auto& key : kKeys) values.push_back(store.HasKey(key) ? store.GetInt(key) : kMissing);
    return values;
}

// Every change event of the model, as "Event=value" in the order they fire.
void RecordChanges(DataModel& model, std::vector<std::string>& log) {
    // Builds one handler per event. The name is copied into the handler because it is local here,
    // while the log is held by reference and has to outlive any later change. Bools come out as 1
    // or 0.
    auto record = [&log](std::string name) {
        return [&log, name](auto v) { log.push_back(name + "=" + std::to_string(v)); };
    };
    model.CurrencyChange.Subscribe(record("Currency"));
    model.WorldIndexChange.Subscribe(record("WorldIndex"));
    model.LevelsCompletedSinceNewWorldChange.Subscribe(record("LevelsCompletedSinceNewWorld"));
    model.PunchLevelChange.Subscribe(record("PunchLevel"));
    model.IsFirstLaunchChange.Subscribe(record("IsFirstLaunch"));
    model.IsHapticEnabledChange.Subscribe(record("IsHapticEnabled"));
}

// A data model on its own scene object, given its store before creation as the composition root does.
// The store outlives the runtime: destroying the component saves into it.
class DataModelTest : public ::testing::Test {
  protected:
    // The object is inactive while the component is added, which holds back the load until the
    // store is set. On an active object the model would start from defaults and log a warning.
    DataModel& Create() {
        auto& object = t->Create("Data Model");
        object.SetActive(false);
        auto& model = object.AddComponent<DataModel>();
        model.SetPreferences(store);
        object.SetActive(true);
        return model;
    }

    // What a later run of the game would read from disk.
    std::vector<int> ValuesOnDisk() const {
        // A new store on the same directory sees only what was flushed, not what the shared store
        // holds in memory.
        const engine::PreferencesStore disk(dir.Path());
        return StoredValues(disk);
    }

    // Gives four consecutive numbers, so swapped fields show up: base 20 gives 20, 21, 22, 23.
    // Both bools become false because their default is true.
    void SetAll(DataModel& model, int base) {
        model.SetCurrency(base);
        model.SetWorldIndex(base + 1);
        model.SetLevelsCompletedSinceNewWorld(base + 2);
        model.SetPunchLevel(base + 3);
        model.SetIsFirstLaunch(false);
        model.SetIsHapticEnabled(false);
    }

    // Declaration order sets the teardown: the runtime goes first and its model saves into the
    // store, which goes next, and the directory is last.
    TestDirectory dir;
    engine::PreferencesStore store{dir.Path()};
    // Optional so that a test can end the runtime early with reset and then look at what the
    // destruction saved or logged.
    std::optional<testing_support::TestRuntime> t{std::in_place};
};

TEST_F(DataModelTest, EmptyStoreLoadsTheDefaults) {
    const DataModel& model = Create();
    EXPECT_THAT(Values(model), ElementsAre(5, 0, 0, 1, 1, 1));
    // Compares the published defaults with the loaded values, so the two cannot drift apart.
    const std::vector<int> defaults = {model.CurrencyDefaultValue(),
                                       model.WorldIndexDefaultValue(),
                                       model.LevelsCompletedSinceNewWorldDefaultValue(),
                                       model.PunchLevelDefaultValue(),
                                       model.IsFirstLaunchDefaultValue() ? 1 : 0,
                                       model.IsHapticEnabledDefaultValue() ? 1 : 0};
    EXPECT_EQ(defaults, Values(model));
}

TEST_F(DataModelTest, LoadsStoredValuesThroughTheSetters) {
    const std::vector<int> stored = {120, 3, 4, 7, 0, 0};
    for (size_t i = 0; i < kKeys.size(); ++i) store.SetInt(kKeys[i], stored[i]);
    // Spelled out instead of calling Create, because the handlers have to be subscribed between
    // adding the component and activating it; otherwise the events of the load would be missed.
    auto& object = t->Create("Data Model");
    object.SetActive(false);
    DataModel& model = object.AddComponent<DataModel>();
    model.SetPreferences(store);
    std::vector<std::string> changes;
    RecordChanges(model, changes);
    object.SetActive(true);
    EXPECT_EQ(Values(model), stored);
    EXPECT_THAT(changes, ElementsAre("Currency=120", "WorldIndex=3", "LevelsCompletedSinceNewWorld=4",
                                     "PunchLevel=7", "IsFirstLaunch=0", "IsHapticEnabled=0"));
}

TEST_F(DataModelTest, BoolIsTrueOnlyWhenTheStoredIntIsOne) {
    struct Case {
        int stored;
        bool loaded;
    };
    // The values 2 and -1 would be true under the usual integer conversion, but here they load as
    // false.
    for (const Case c : {Case{2, false}, Case{0, false}, Case{1, true}, Case{-1, false}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        store.SetInt("IsHapticEnabled", c.stored);
        store.SetInt("IsFirstLaunch", c.stored);
        // Each pass adds another model on the same store. The earlier ones save only at teardown,
        // so they do not overwrite the value stored for the next pass.
        const DataModel& model = Create();
        EXPECT_EQ(model.IsHapticEnabled(), c.loaded);
        EXPECT_EQ(model.IsFirstLaunch(), c.loaded);
    }
}

TEST_F(DataModelTest, SettingTheSameValueRaisesTheEventAgain) {
    DataModel& model = Create();
    std::vector<int> raised;
    // Subscribed after the load, so only the two explicit calls are counted.
    model.CurrencyChange.Subscribe([&](int v) { raised.push_back(v); });
    model.SetCurrency(model.Currency());
    model.SetCurrency(model.Currency());
    EXPECT_THAT(raised, ElementsAre(5, 5));
    EXPECT_FALSE(store.HasKey("Currency"));  // setters stay in memory
}

TEST_F(DataModelTest, ClearDeletesEveryKeyAndFiresEveryEventWithItsDefault) {
    // These keys belong to the level counters, not to this model. They are stored to show that
    // clearing removes them too.
    store.SetInt("Level Index", 12);
    store.SetInt("Level Progression", 4);
    DataModel& model = Create();
    SetAll(model, 40);
    // Puts 40 to 43 on disk, so the last check can tell a clear in memory from one that was
    // flushed.
    model.Save();
    std::vector<std::string> changes;
    // Subscribed after SetAll, so the log holds only the events raised by Clear.
    RecordChanges(model, changes);

    model.Clear();

    for (const auto& key : kKeys) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_FALSE(store.HasKey("Level Index"));
    EXPECT_FALSE(store.HasKey("Level Progression"));
    EXPECT_THAT(Values(model), ElementsAre(5, 0, 0, 1, 1, 1));
    EXPECT_THAT(changes, ElementsAre("Currency=5", "WorldIndex=0", "LevelsCompletedSinceNewWorld=0",
                                     "PunchLevel=1", "IsFirstLaunch=1", "IsHapticEnabled=1"));
    // Not flushed: the file still has what the last save wrote.
    EXPECT_THAT(ValuesOnDisk(), ElementsAre(40, 41, 42, 43, 0, 0));
}

struct SaveMoment {
    std::string label;
    // Gets both the runtime and the model's object, so one signature fits moments that come from
    // either of them.
    std::function<void(testing_support::TestRuntime&, engine::GameObject&)> trigger;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const SaveMoment& c, std::ostream* os) {
    *os << c.label;
}

class DataModelSaveMoment : public DataModelTest, public ::testing::WithParamInterface<SaveMoment> {};

TEST_P(DataModelSaveMoment, WritesAllSixValuesToDisk) {
    DataModel& model = Create();
    SetAll(model, 20);
    // Nothing has reached the disk yet, so the values found later must come from the trigger.
    EXPECT_THAT(ValuesOnDisk(), ElementsAre(kMissing, kMissing, kMissing, kMissing, kMissing, kMissing));
    // The Destroy case leaves the model reference dangling, so the checks after this read only the
    // store and the disk.
    GetParam().trigger(*t, model.gameObject());
    EXPECT_THAT(StoredValues(store), ElementsAre(20, 21, 22, 23, 0, 0));
    EXPECT_THAT(ValuesOnDisk(), ElementsAre(20, 21, 22, 23, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Moments, DataModelSaveMoment,
                         ::testing::Values(SaveMoment{"Pause", [](auto& t, auto&) { t.runtime.Pause(true); }},
                                           SaveMoment{"Resume",
                                                      [](auto& t, auto&) { t.runtime.Pause(false); }},
                                           SaveMoment{"Quit", [](auto& t, auto&) { t.runtime.Quit(); }},
                                           SaveMoment{"Destroy",
                                                      [](auto& t, engine::GameObject& object) {
                                                          t.runtime.Destroy(object);
                                                          // The destruction is carried out by a frame, so one
                                                          // has to run before the saved values are checked.
                                                          t.Frame();
                                                      }},
                                           SaveMoment{"SaveCall",
                                                      [](auto&, engine::GameObject& object) {
                                                          object.GetComponent<DataModel>()->Save();
                                                      }}),
                         [](const auto& info) { return info.param.label; });

TEST_F(DataModelTest, PauseThenResumeEachSave) {
    DataModel& model = Create();
    SetAll(model, 10);
    t->runtime.Pause(true);
    EXPECT_THAT(ValuesOnDisk(), ElementsAre(10, 11, 12, 13, 0, 0));
    // Changed while paused, so the resume has something new to write: the currency goes from 10 to
    // 99 and the haptic flag from 0 to 1, while the rest stays.
    model.SetCurrency(99);
    model.SetIsHapticEnabled(true);
    t->runtime.Pause(false);
    EXPECT_THAT(ValuesOnDisk(), ElementsAre(99, 11, 12, 13, 0, 1));
}

TEST_F(DataModelTest, WithoutAStoreEveryStepWarnsInsteadOfFailing) {
    LogCapture log;
    auto& object = t->Create("Data Model");
    // The object is active, so the model loads at once without a store, which gives the first of
    // the four warnings. Save, Clear and the final destruction give the others; the setter gives
    // none.
    DataModel& model = object.AddComponent<DataModel>();
    model.SetCurrency(9);
    model.Save();
    model.Clear();
    // Without a store Clear stops early and does not even reset the fields, so the 9 survives.
    EXPECT_EQ(model.Currency(), 9);
    // Destroys the model while the log capture is still alive, so the warning of its last save is
    // recorded.
    t.reset();
    EXPECT_THAT(log.Warnings(),
                ElementsAre("[DataModel] no preferences store set: the player data starts from defaults",
                            "[DataModel] no preferences store set: the player data is not saved",
                            "[DataModel] no preferences store set: nothing to clear",
                            "[DataModel] no preferences store set: the player data is not saved"));
}

TEST_F(DataModelTest, StoreGivenAfterCreationLoadsAtOnce) {
    store.SetInt("Currency", 77);
    LogCapture log;
    auto& object = t->Create("Data Model");
    DataModel& model = object.AddComponent<DataModel>();
    // The single warning comes from the load that ran before a store was given; the next line
    // makes the model load again by itself.
    EXPECT_EQ(log.Warnings().size(), 1u);
    model.SetPreferences(store);
    EXPECT_EQ(model.Currency(), 77);
    // The destruction flushes the loaded value; until then 77 was only set in the shared store.
    t.reset();
    EXPECT_EQ(ValuesOnDisk()[0], 77);
}

TEST_F(DataModelTest, ContentCanNameIt) {
    engine::TypeRegistry& types = t->runtime.Types();
    // After registration the type can be found by the name that content would use, and a component
    // can be added without naming its C++ type.
    RegisterGameTypes(types);
    const engine::TypeInfo* info = types.Find("DataModel");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->isComponent);
    auto& object = t->Create("Data Model");
    object.SetActive(false);
    const engine::Component& added = info->addTo(object);
    // The object has to hold the very component that was returned, not a second one of the same
    // type.
    EXPECT_EQ(object.GetComponent<DataModel>(), &added);
    EXPECT_EQ(added.TypeName(), "DataModel");
}

}  // namespace
}  // namespace game
