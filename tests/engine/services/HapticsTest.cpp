/*
 * Checks the haptics service, which records the pulses played and passes them to a rumble function
 * when one is set. Without such a function a pulse is still recorded, but marked as not rumbled.
 * The record is limited in length while the total keeps counting, so the two differ after a long
 * run.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/EnumNames.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/services/Haptics.h"

namespace {

using engine::Haptics;
using engine::HapticType;

TEST(Haptics, RecordsEveryPulseWithoutADevice) {
    Haptics haptics;
    haptics.Play(HapticType::LightImpact);
    haptics.Play(HapticType::HeavyImpact);
    ASSERT_EQ(haptics.Played().size(), 2u);
    EXPECT_EQ(haptics.Played()[0].type, HapticType::LightImpact);
    EXPECT_EQ(haptics.Played()[1].type, HapticType::HeavyImpact);
    EXPECT_FALSE(haptics.Played()[0].rumbled);
    // Constructing the service is enough to make it the current one.
    EXPECT_EQ(Haptics::Current(), &haptics);
}

TEST(Haptics, RumblesAConnectedControllerHarderForHeavierPulses) {
    Haptics haptics;
    std::vector<engine::RumblePulse> rumbles;
    haptics.SetRumble([&](const engine::RumblePulse& p) { rumbles.push_back(p); });
    for (HapticType type : {HapticType::LightImpact, HapticType::MediumImpact, HapticType::HeavyImpact}) {
        haptics.Play(type);
    }
    ASSERT_EQ(rumbles.size(), 3u);
    // Compares each pulse with the one before, so strength and length must both rise strictly from
    // light to heavy, whatever the exact values are.
    for (size_t i = 1; i < rumbles.size(); ++i) {
        EXPECT_GT(rumbles[i].lowFrequency, rumbles[i - 1].lowFrequency);
        EXPECT_GT(rumbles[i].milliseconds, rumbles[i - 1].milliseconds);
    }
    EXPECT_TRUE(haptics.Played().back().rumbled);
    // Null takes the controller away. The next pulse adds to the total of 4 but not to the 3
    // rumbles.
    haptics.SetRumble(nullptr);
    haptics.Play(HapticType::LightImpact);
    EXPECT_EQ(rumbles.size(), 3u) << "a removed controller gets nothing";
    EXPECT_EQ(haptics.TotalPlayed(), 4u);
}

TEST(Haptics, RecordKeepsTheMostRecentPulses) {
    Haptics haptics;
    // Goes 10 past the limit, and the heavy pulse makes it 11. The oldest entries must give way,
    // so the heavy one is last in the record.
    for (size_t i = 0; i < Haptics::kRecordLimit + 10; ++i) haptics.Play(HapticType::MediumImpact);
    haptics.Play(HapticType::HeavyImpact);
    EXPECT_EQ(haptics.Played().size(), Haptics::kRecordLimit);
    EXPECT_EQ(haptics.Played().back().type, HapticType::HeavyImpact);
    EXPECT_EQ(haptics.TotalPlayed(), Haptics::kRecordLimit + 11);
    haptics.ClearRecord();
    EXPECT_TRUE(haptics.Played().empty());
}

TEST(Haptics, KindsHaveContentNames) {
    engine::TypeRegistry types;
    engine::RegisterHapticTypes(types);
    // Starts at a value other than the one parsed, so the check below proves that Parse wrote to
    // it.
    HapticType type = HapticType::LightImpact;
    EXPECT_TRUE(engine::EnumNames<HapticType>::Parse("HeavyImpact", type));
    EXPECT_EQ(type, HapticType::HeavyImpact);
    EXPECT_FALSE(engine::EnumNames<HapticType>::Parse("Strong", type));
}

}  // namespace
