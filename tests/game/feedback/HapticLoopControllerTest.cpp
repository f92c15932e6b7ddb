/*
 * Runs a haptic loop on simulated frames and counts the pulses that reach the haptics service,
 * covering its switch, interval, clock, vibration setting and JSON field names. Each test starts
 * with a fresh runtime, a container bound to one FeedbackController, and a loop that is still
 * switched off. Tests move time forward with the fixture's Seconds. The time scale is global, so
 * it has to be put back after use.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/scene/ContentReader.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/services/Haptics.h"
#include "game/feedback/FeedbackContentTypes.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/HapticLoopController.h"
#include "support/TestRuntime.h"

using game::FeedbackController;
using game::HapticLoopController;

namespace {

struct HapticLoopWorld : testing::Test {
    testing_support::TestRuntime t;
    engine::Haptics haptics;
    engine::Container container{nullptr, &t.scene};
    HapticLoopController* loop = nullptr;

    HapticLoopWorld() {
        // AsSingle lets a test resolve the very controller the loop pulses through and change its
        // setting there.
        container.Bind<FeedbackController>().FromNewComponentOnNewGameObject().AsSingle();
        loop = &container.InstantiateComponentOnNewGameObject<HapticLoopController>();
    }
    ~HapticLoopWorld() override { engine::Time::SetTimeScale(1.f); }

    // Counts 60 frames to the second; adding 0.5 before the cast rounds to the nearest frame
    // instead of cutting a product such as 113.99 down to 113.
    void Seconds(float seconds) { t.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

}  // namespace

TEST_F(HapticLoopWorld, NothingPlaysUntilTheLoopIsSwitchedOn) {
    Seconds(2.f);
    EXPECT_EQ(haptics.TotalPlayed(), 0u);
}

TEST_F(HapticLoopWorld, PulsesRepeatEveryIntervalWithTheModelsKind) {
    loop->Model().hapticType = engine::HapticType::MediumImpact;
    loop->SetLoopEnabled(true);
    // The pulses fall near 0.3, 0.6 and 0.9 s. Switching on gives none by itself, or the count
    // would be 4.
    Seconds(1.f);
    // A second holds three full 0.3 s intervals.
    EXPECT_EQ(haptics.TotalPlayed(), 3u);
    EXPECT_EQ(haptics.Played().back().type, engine::HapticType::MediumImpact);
}

TEST_F(HapticLoopWorld, AScaledLoopSlowsWithTheGameAndAnUnscaledOneDoesNot) {
    struct Case {
        bool scaledTime;
        uint64_t pulses;
    };
    // At quarter speed one real second is 0.25 s of game time, short of the first 0.3 s interval,
    // hence 0 pulses; the unscaled loop still sees the full second.
    for (const Case c : {Case{true, 0u}, Case{false, 3u}}) {
        SCOPED_TRACE(c.scaledTime ? "scaled" : "unscaled");
        haptics.ClearRecord();
        auto& slowed = container.InstantiateComponentOnNewGameObject<HapticLoopController>();
        slowed.Model().scaledTime = c.scaledTime;
        slowed.SetLoopEnabled(true);
        engine::Time::SetTimeScale(0.25f);
        Seconds(1.f);
        engine::Time::SetTimeScale(1.f);
        // Left alive, the scaled loop would reach 0.5 s of game time during the second case and
        // add a pulse to its count.
        t.runtime.DestroyImmediate(slowed.gameObject());
        EXPECT_EQ(haptics.TotalPlayed(), c.pulses);
    }
}

TEST_F(HapticLoopWorld, ThePulsesPassThroughTheVibrationSetting) {
    // The same second with the setting on gives three pulses, so a count of 0 comes from the
    // setting.
    container.Resolve<FeedbackController>().SetIsHapticEnabled(false);
    loop->SetLoopEnabled(true);
    Seconds(1.f);
    EXPECT_EQ(haptics.TotalPlayed(), 0u);
}

TEST_F(HapticLoopWorld, TheLoopIsAuthoredByItsDocumentedNames) {
    auto& types = t.runtime.Types();
    engine::RegisterHapticTypes(types);
    game::RegisterFeedbackContentTypes(types);
    const engine::TypeInfo* info = types.Find("HapticLoopController");
    ASSERT_NE(info, nullptr);
    engine::ContentReader reader("prefabs/Rumble", types, &t.runtime.Content());
    info->ReadFields(loop, nlohmann::json::parse(R"({"Enabled": true, "Id": 9,
        "model": {"HapticType": "HeavyImpact", "Interval": 0.5, "ScaledTime": false}})"),
                     reader);
    ASSERT_FALSE(reader.HasErrors()) << engine::FormatErrors(reader.Errors());
    EXPECT_TRUE(loop->LoopEnabled());
    EXPECT_EQ(loop->Id(), 9);
    EXPECT_EQ(loop->Model().hapticType, engine::HapticType::HeavyImpact);
    EXPECT_FLOAT_EQ(loop->Model().interval, 0.5f);
    EXPECT_FALSE(loop->Model().scaledTime);

    // Errors collect in the reader, so a fresh one keeps this count to the misspelt value alone.
    engine::ContentReader typo("prefabs/Rumble", types, &t.runtime.Content());
    info->ReadFields(loop, nlohmann::json::parse(R"({"model": {"HapticType": "Strong"}})"), typo);
    ASSERT_EQ(typo.Errors().size(), 1u);
    EXPECT_EQ(typo.Errors()[0].path, "/model/HapticType");
}
