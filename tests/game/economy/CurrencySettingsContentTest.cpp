/*
 * Reads settings records through the engine's content types and checks both good and bad input.
 * The authored currency and game settings have to load without errors and hold values within the
 * expected bounds, after the types they use have been registered with the runtime. The last test
 * reads a faulty record from a JSON string and compares the messages that the reader collected.
 */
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
#include "game/shared/Settings.h"
#include "scenario/GameSession.h"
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

TEST_F(ContentWorld, TheAuthoredCurrencySettingsLoadWithACoinPicture) {
    game::CurrencySettings settings;
    engine::ContentErrors errors;
    ASSERT_TRUE(t.runtime.Content().LoadRecord("settings/CurrencySettings", settings, errors));
    EXPECT_TRUE(errors.empty()) << engine::FormatErrors(errors);

    EXPECT_FLOAT_EQ(settings.rotateOutDuration, 0.5f);
    EXPECT_FLOAT_EQ(settings.scaleDuration, 0.3f);
    EXPECT_FLOAT_EQ(settings.moveDuration, 0.5f);
    // Ends the test when no prefab was loaded, because the next line reaches through its root.
    ASSERT_TRUE(settings.currencyUiPrefab);
    EXPECT_NE(settings.currencyUiPrefab.Root()->GetComponent<engine::RectTransform>(), nullptr);
}

TEST(GameSettingsContent, TheAuthoredUpgradesGetDearerPerLevelAndPunchHarderUpToTheCurvesSpan) {
    engine::Runtime runtime;
    scenario::detail::RegisterEverything(runtime);
    game::Settings settings;
    engine::ContentErrors errors;
    ASSERT_TRUE(runtime.Content().LoadRecord("settings/Settings", settings, errors))
        << engine::FormatErrors(errors);

    EXPECT_GT(settings.upgradeInitialCost, 0.f);
    EXPECT_GT(settings.upgradeBase, 1.f) << "every level costs more than the one before";
    const auto& curve = settings.punchLevelForceCurve;
    EXPECT_NEAR(curve.Evaluate(1.f), 1.f, 0.1f) << "about the plain punch at the first level";
    EXPECT_LT(curve.Evaluate(1.f), curve.Evaluate(10.f));
    // X is where the curve's span ends. Twenty levels further on the value has to be the same, so
    // the punch stops growing there instead of being extrapolated.
    EXPECT_FLOAT_EQ(curve.Evaluate(curve.X()), curve.Evaluate(curve.X() + 20.f));
}

TEST_F(ContentWorld, AMistypedCurrencySettingIsAnErrorThatNamesIt) {
    game::CurrencySettings settings;
    // The first argument is the record name that opens each message. The reader gathers errors
    // instead of stopping at the first, which is why one read can report two.
    engine::ContentReader reader("settings/Broken", t.runtime.Types(), &t.runtime.Content());
    t.runtime.Types().ReadRecordInto(
        settings, nlohmann::json::parse(R"({"moveDuration": "slow", "moveDurtion": 1})"), reader);
    std::vector<std::string> messages;
    for (const auto& error : reader.Errors()) messages.push_back(error.ToString());
    // The wrong type and the unknown field are both expected, in either order. Each message holds
    // the record, the path inside the JSON and the cause.
    EXPECT_THAT(
        messages,
        UnorderedElementsAre("settings/Broken: /moveDurtion: unknown field 'moveDurtion' of CurrencySettings",
                             "settings/Broken: /moveDuration: expected a number, got a string"));
}
