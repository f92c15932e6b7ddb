/*
 * Checks how a level entry gets its names and kind from a scene path or a generated asset, and how
 * the settings build the ordered list and hold an optional override level.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/level/LevelManagementSettings.h"
#include "game/level/LevelTestSupport.h"

namespace game {
namespace {

TEST(LevelWrapperTest, SceneLevelIsNamedAfterItsFile) {
    // The folder and the extension are both dropped, so "scenes/Level 3.json" becomes "Level 3".
    const LevelWrapper level("scenes/Level 3.json");
    EXPECT_EQ(level.SceneName(), "Level 3");
    EXPECT_EQ(level.LevelName(), "Level 3");
    EXPECT_TRUE(level.IsSceneLevel());
    EXPECT_TRUE(level.IsConstructed());
    EXPECT_TRUE(level.EnabledOnSecondPlaythrough());
    EXPECT_FALSE(level.RepeatInfinitely());
}

TEST(LevelWrapperTest, GeneratedLevelIsNamedAfterTheAsset) {
    const LevelWrapper level(std::make_shared<testing::TestGeneratedLevel>("Endless"), "Host");
    // The scene name is the host scene that was passed in, while the level name comes from the
    // asset; for a scene level the two are equal.
    EXPECT_EQ(level.SceneName(), "Host");
    EXPECT_EQ(level.LevelName(), "Endless");
    EXPECT_TRUE(level.IsGeneratedLevel());
}

TEST(LevelManagementSettingsTest, RebuiltListIsInNaturalOrderAndKeepsTheFlags) {
    LevelManagementSettings settings;
    settings.sceneLevels = {"scenes/Level 10", "scenes/Level 2", "scenes/Level 1"};
    settings.RegenerateOrderedLevels();
    // Changes an entry between two rebuilds, since a rebuild that made fresh entries would lose
    // the flag.
    settings.orderedLevels[1].enabledOnSecondPlaythrough = false;
    auto disabled = std::make_shared<testing::TestGeneratedLevel>("Level 5");
    // A disabled asset is left out of the list, so the size stays 3; otherwise it would sit
    // between "Level 2" and "Level 10".
    disabled->SetEnabled(false);
    settings.generatedLevels = {disabled};

    settings.RegenerateOrderedLevels();

    ASSERT_EQ(settings.orderedLevels.size(), 3u);
    // Numbers are compared by value; plain text order would put "Level 10" before "Level 2".
    EXPECT_EQ(settings.orderedLevels[0].LevelName(), "Level 1");
    EXPECT_EQ(settings.orderedLevels[1].LevelName(), "Level 2");
    EXPECT_EQ(settings.orderedLevels[2].LevelName(), "Level 10");
    EXPECT_FALSE(settings.orderedLevels[1].EnabledOnSecondPlaythrough());
}

TEST(LevelManagementSettingsTest, OverrideFlagFollowsTheOverride) {
    LevelManagementSettings settings;
    EXPECT_FALSE(settings.IsOverrideLoadLevelSet());
    settings.SetOverrideLoadLevel(LevelWrapper("scenes/Level 2"));
    EXPECT_TRUE(settings.IsOverrideLoadLevelSet());
    // An empty optional removes the override, and the flag follows without being set separately.
    settings.SetOverrideLoadLevel(std::nullopt);
    EXPECT_FALSE(settings.IsOverrideLoadLevelSet());
}

}  // namespace
}  // namespace game
