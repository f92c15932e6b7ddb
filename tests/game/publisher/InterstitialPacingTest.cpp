/*
 * Replays a short history of adverts and finished games into a pacing object, then asks whether an
 * interstitial may show at a chosen time. Each table row holds the conditions, the history and the
 * expected answer, and one parameterised body plays every row. A separate test covers the reset of
 * the game count. Times are plain numbers handed in by the test, so no clock has to run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/publisher/sdk/InterstitialPacing.h"

using game::InterstitialConditions;
using game::InterstitialPacing;

namespace {

struct PacingCase {
    const char* name;
    InterstitialConditions conditions;
    float lastInterstitial;   // negative: none yet
    float lastRewardedVideo;  // negative: none yet
    int games;
    float now;
    bool shows;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.name;
}

class PacingTest : public testing::TestWithParam<PacingCase> {};

}  // namespace

TEST_P(PacingTest, DecidesWhetherAnInterstitialMayShow) {
    const PacingCase& c = GetParam();
    InterstitialPacing pacing(0.f);
    pacing.SetConditions(c.conditions);
    // A shown interstitial resets the game count, so it is recorded before the games are finished;
    // the other order would wipe the games the case asks for.
    if (c.lastInterstitial >= 0.f) pacing.InterstitialShown(c.lastInterstitial);
    if (c.lastRewardedVideo >= 0.f) pacing.RewardedVideoShown(c.lastRewardedVideo);
    for (int i = 0; i < c.games; ++i) pacing.GameFinished();
    EXPECT_EQ(pacing.CanShow(c.now), c.shows);
    // A refusal must be present exactly when showing is denied, so the two answers can't drift
    // apart.
    EXPECT_EQ(pacing.Refusal(c.now).has_value(), !c.shows);
}

// The limits are inclusive: with a gap of 5 and the last interstitial at 70, 74 is refused and 75
// is allowed.
INSTANTIATE_TEST_SUITE_P(
    Conditions, PacingTest,
    testing::Values(
        PacingCase{"before the start-up delay", {60, 5, 0, -1}, -1, -1, 0, 59.f, false},
        PacingCase{"at the start-up delay", {60, 5, 0, -1}, -1, -1, 0, 60.f, true},
        PacingCase{"too soon after the last", {60, 5, 0, -1}, 70, -1, 0, 74.f, false},
        PacingCase{"the gap has passed", {60, 5, 0, -1}, 70, -1, 0, 75.f, true},
        PacingCase{"too few games", {60, 30, 3, -1}, -1, -1, 2, 100.f, false},
        PacingCase{"enough games", {60, 30, 3, -1}, -1, -1, 3, 100.f, true},
        PacingCase{"games count from the last interstitial", {0, 0, 3, -1}, 10, -1, 0, 20.f, false},
        PacingCase{"right after a rewarded video", {0, 0, 0, 10}, -1, 95, 0, 100.f, false},
        PacingCase{"the rewarded-video rule is off at -1", {0, 0, 0, -1}, -1, 99, 0, 100.f, true}),
    [](const testing::TestParamInfo<PacingCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "at the start-up delay"
        // becomes "at_the_start_up_delay". Case names must still differ after this replacement.
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(InterstitialPacing, AShownInterstitialRestartsTheGameCount) {
    InterstitialPacing pacing;
    pacing.GameFinished();
    pacing.GameFinished();
    pacing.InterstitialShown(5.f);
    EXPECT_EQ(pacing.GamesSinceInterstitial(), 0);
}
