#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/async/AsyncTypes.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "game/GameTypes.h"
#include "game/economy/CurrencySettings.h"
#include "game/helpers/HelpersTypes.h"
#include "support/TestRuntime.h"

using ::testing::UnorderedElementsAre;

namespace {

struct ContentWorld : testing::Test {
    testing_support::TestRuntime t;

    ContentWorld() {
        engine::RegisterUiTypes(t.runtime.Types());
        game::RegisterHelpersTypes(t.runtime.Types());
        game::RegisterGameTypes(t.runtime.Types());
    }
};

}  // namespace

TEST_F(ContentWorld, TheAuthoredCurrencySettingsLoadWithACoinPictureAndAStrongerPunchPerLevel) {
    game::CurrencySettings settings;
    engine::ContentErrors errors;
    ASSERT_TRUE(t.runtime.Content().LoadRecord("settings/CurrencySettings", settings, errors));
    EXPECT_TRUE(errors.empty());

    EXPECT_FLOAT_EQ(settings.rotateOutDuration, 0.5f);
    EXPECT_FLOAT_EQ(settings.scaleDuration, 0.3f);
    EXPECT_FLOAT_EQ(settings.moveDuration, 0.5f);
    EXPECT_FLOAT_EQ(settings.upgradeInitialCost, 10.f);
    EXPECT_FLOAT_EQ(settings.upgradeBase, 1.25f);
    ASSERT_TRUE(settings.currencyUiPrefab);
    EXPECT_NE(settings.currencyUiPrefab.Root()->GetComponent<engine::RectTransform>(), nullptr);
    const auto& curve = settings.punchLevelForceCurve;
    EXPECT_NEAR(curve.Evaluate(1.f), 1.f, 0.1f) << "about the plain punch at the first level";
    EXPECT_LT(curve.Evaluate(1.f), curve.Evaluate(10.f));
    EXPECT_FLOAT_EQ(curve.Evaluate(curve.X()), curve.Evaluate(curve.X() + 20.f));
}

TEST_F(ContentWorld, AMistypedCurrencySettingIsAnErrorThatNamesIt) {
    game::CurrencySettings settings;
    engine::ContentReader reader("settings/Broken", t.runtime.Types(), &t.runtime.Content());
    t.runtime.Types().ReadRecordInto(
        settings, nlohmann::json::parse(R"({"upgradeBase": "steep", "moveDurtion": 1})"), reader);
    std::vector<std::string> messages;
    for (const auto& error : reader.Errors()) messages.push_back(error.ToString());
    EXPECT_THAT(
        messages,
        UnorderedElementsAre("settings/Broken: /moveDurtion: unknown field 'moveDurtion' of CurrencySettings",
                             "settings/Broken: /upgradeBase: expected a number, got a string"));
}
