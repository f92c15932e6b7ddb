/*
 * Guards the game's settings records from three sides: the values a new record starts with, the
 * shipped content files, and the error report for a broken field. The content tests fill a new
 * runtime's registry first, then read JSON into a record and inspect the collected errors. A
 * changed default or a renamed field is expected to fail here.
 */
#include "game/shared/Settings.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/async/AsyncTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/helpers/HelpersTypes.h"
#include "game/level/LevelManagementSettings.h"

namespace game {
namespace {

// These are the values a field keeps when nothing is read into it, so a change to one alters every
// record that leaves the field out.
TEST(SettingsTest, ConstructionDefaultsAreTheListedOnes) {
    const Settings s;
    EXPECT_EQ(s.levelsPerWorld, std::vector<int>{10});
    EXPECT_EQ(s.finishDefaultGemReward, 10);
    EXPECT_EQ(s.bonusEnabledFromLevel, 4);
    EXPECT_FLOAT_EQ(s.reviveRvDuration, 6.f);
    EXPECT_FLOAT_EQ(s.reviveShowNoThanksDelay, 3.f);
    EXPECT_FLOAT_EQ(s.coverColliderHeightMultiplier, 0.7f);
    EXPECT_FLOAT_EQ(s.throwWeaponOnDeathForce, 500.f);
    EXPECT_FLOAT_EQ(s.worldTransitionDuration, 0.5f);
    EXPECT_FLOAT_EQ(s.patrolWalkSpeed, 0.8f);
    EXPECT_FLOAT_EQ(s.feverSettings.minimumPercentage, 0.8f);
    // Fields without a listed default start at zero, false or empty.
    EXPECT_FLOAT_EQ(s.playerTrackInterval, 0.f);
    EXPECT_EQ(s.cameraOffset, engine::vec3(0.f));
    EXPECT_EQ(s.lineActiveColor, engine::Color(0.f));
    EXPECT_EQ(s.ShootLayerMask.Value(), 0u);
    EXPECT_TRUE(s.worlds.empty());
    EXPECT_TRUE(s.meleeImpactParticles.empty());
    EXPECT_FALSE(s.gemPrefab);
    EXPECT_TRUE(s.worldMaterialModel.worldMaterials.empty());
}

TEST(SettingsTest, LevelListDefaults) {
    const LevelManagementSettings s;
    EXPECT_TRUE(s.automaticallyRegenerateOrderedLevels);
    EXPECT_TRUE(s.useAlphanumericOrdering);
    EXPECT_TRUE(s.orderedLevels.empty());
    EXPECT_FALSE(s.IsOverrideLoadLevelSet());
}

// The shipped records load without a single problem.
class ShippedRecordTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedRecordTest, LoadsCleanly) {
    engine::Runtime runtime;
    // The records name templates (gems, bullets, effects) built from every kind of component.
    engine::RegisterPhysicsTypes(runtime.Types());
    engine::RegisterAnimationTypes(runtime.Types());
    engine::RegisterAnimationAssets(runtime.Content());
    engine::RegisterRenderTypes(runtime.Types());
    engine::RegisterRenderAssets(runtime.Content());
    RegisterHelpersTypes(runtime.Types());
    RegisterGameTypes(runtime.Types());
    engine::ContentErrors errors;
    // The raw JSON is read alongside the record so that the list lengths can be compared below.
    // The assertion must stop the test on failure, since doc is dereferenced later.
    auto doc = runtime.Content().ReadJson(GetParam(), errors);
    ASSERT_TRUE(doc.has_value()) << engine::FormatErrors(errors);
    const std::string path = GetParam();
    // The parameter's ending picks the record type, so a further settings path would be read as
    // Settings unless it gets a branch of its own.
    if (path.ends_with("LevelManagementSettings")) {
        LevelManagementSettings record;
        EXPECT_TRUE(runtime.Content().LoadRecord(path, record, errors)) << engine::FormatErrors(errors);
        // An entry dropped while loading would make the record's list shorter than the file's.
        EXPECT_EQ(record.GetOrderedLevels().size(), (*doc)["orderedLevels"].size());
        // A lower bound lets content grow, and it stops the comparison above from passing on two
        // empty lists.
        EXPECT_GE(record.GetOrderedLevels().size(), 4u);
    } else {
        Settings record;
        EXPECT_TRUE(runtime.Content().LoadRecord(path, record, errors)) << engine::FormatErrors(errors);
        EXPECT_GE(record.worlds.size(), 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ShippedRecordTest,
                         ::testing::Values("settings/Settings", "settings/LevelManagementSettings"));

TEST(SettingsTest, BrokenFieldIsReportedWithItsPlace) {
    engine::Runtime runtime;
    RegisterHelpersTypes(runtime.Types());
    RegisterGameTypes(runtime.Types());
    engine::ContentReader reader("settings/Broken", runtime.Types(), &runtime.Content());
    Settings record;

    // Two separate mistakes in one object: text where a number belongs, and a key that does not
    // exist. Both must be reported, so reading has to carry on after the first.
    runtime.Types().ReadRecordInto(
        record, nlohmann::json::parse(R"({"bulletSpeed": "fast", "bulletSpede": 3})"), reader);

    const std::string report = engine::FormatErrors(reader.Errors());
    ASSERT_EQ(reader.Errors().size(), 2u) << report;
    // Neither spelling contains the other, so each search needs its own error to succeed.
    EXPECT_NE(report.find("bulletSpeed"), std::string::npos) << report;
    EXPECT_NE(report.find("bulletSpede"), std::string::npos) << report;
}

}  // namespace
}  // namespace game
