/*
 * Runs the currency counter frame by frame and checks how it gets from the number shown to its
 * target. SetAmount sets both numbers at once, while SetTargetAmount and Receive move the target
 * and leave the shown number to catch up in ticks. CountUp turns that catching up into a list of
 * ticks, which the step and timing tests compare with worked-out sequences. The last group checks
 * which coins still count after the amount has been set anew.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/economy/SimpleCurrencyModel.h"
#include "game/widgets/CurrencyWorld.h"

using currency_testing::CurrencyWorld;
using ::testing::ElementsAreArray;

namespace {

// One tick: the number it showed and the frames it lasted.
struct TickRecord {
    int shown;
    int frames;
};

// Steps the counter until it has counted up to its target, noting each tick.
std::vector<TickRecord> CountUp(CurrencyWorld& world, const game::AbstractCounterView& counter,
                                int limit = 3000) {
    // Returns an empty list if the counter already rests at its target. If the limit runs out
    // first, the ticks so far are returned and the caller's check of their number fails.
    std::vector<TickRecord> ticks;
    int last = counter.ShowAmount();
    for (int frame = 0; frame < limit; ++frame) {
        // Reaching the number is not enough: the last tick counts as finished only when its
        // animation has ended too.
        if (counter.ShowAmount() == counter.TargetAmount() && !counter.IsAnimating()) break;
        world.Frames(1);
        // Counted before looking for a new number, so the frame that brings the next tick still
        // belongs to the one before it.
        if (!ticks.empty()) ++ticks.back().frames;
        if (counter.ShowAmount() != last) {
            last = counter.ShowAmount();
            ticks.push_back({last, 0});
        }
    }
    return ticks;
}

struct StepCase {
    const char* name;
    int start;
    int target;
    std::vector<int> firstShown;  // the first ticks' numbers
    // How many ticks the whole count takes, the big steps plus the single ones.
    int ticks;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class CounterSteps : public CurrencyWorld, public testing::WithParamInterface<StepCase> {};

}  // namespace

TEST_P(CounterSteps, CountsByFiftyWhileFarOffThenByOne) {
    const StepCase& c = GetParam();
    currencyView->SetAmount(c.start);
    currencyView->SetTargetAmount(c.target);

    const std::vector<TickRecord> ticks = CountUp(*this, *currencyView);

    // Stops the test here on a wrong count, because the lines below index into the list and read
    // its last entry.
    ASSERT_EQ(static_cast<int>(ticks.size()), c.ticks);
    std::vector<int> shown;
    for (size_t i = 0; i < c.firstShown.size(); ++i) shown.push_back(ticks[i].shown);
    EXPECT_THAT(shown, ElementsAreArray(c.firstShown));
    EXPECT_EQ(ticks.back().shown, c.target);
    EXPECT_EQ(currencyLabel->GetText(), std::to_string(c.target));
    EXPECT_EQ(Pulses(engine::HapticType::LightImpact), static_cast<size_t>(c.ticks))
        << "a light pulse per tick";
}

// A step is 50 while more than 100 are missing, otherwise 1. From 0 to 300 that gives 50, 100,
// 150, 200 and then 100 single steps, as exactly 100 remain. From 10 to 111 the gap of 101 allows
// one big step to 60, leaving 51 single ones.
INSTANTIATE_TEST_SUITE_P(
    Gaps, CounterSteps,
    testing::Values(StepCase{"ThreeHundredBelow", 0, 300, {50, 100, 150, 200, 201, 202}, 4 + 100},
                    StepCase{"JustOverAHundred", 10, 111, {60, 61, 62}, 1 + 51},
                    StepCase{"AHundred", 0, 100, {1, 2, 3}, 100}, StepCase{"One", 5, 6, {6}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyWorld, ATickLastsUntilItsAnimationsHaveEnded) {
    currencyView->SetAmount(0);
    currencyView->SetTargetAmount(203);

    const std::vector<TickRecord> ticks = CountUp(*this, *currencyView);

    // +50 ticks and the last unit take 0.1 s, the +1 ticks in between 0.05 s;
    // a new tick starts in the update after the previous one ended.
    ASSERT_EQ(ticks.size(), 3u + 53u);
    // The last tick is left out: it takes 0.1 s although it adds only 1, so neither range chosen
    // below describes it.
    for (size_t i = 0; i + 1 < ticks.size(); ++i) {
        // The big ticks show 50, 100 and 150; the 53 still missing are then counted singly.
        const bool big = i < 3;
        EXPECT_GE(ticks[i].frames, big ? 6 : 3) << "tick " << i;
        EXPECT_LE(ticks[i].frames, big ? 8 : 5) << "tick " << i;
    }
}

TEST_F(CurrencyWorld, EachTickPopsTheNumberAndBeatsTheCoinIcon) {
    currencyView->SetAmount(0);
    currencyView->SetTargetAmount(1);
    float largestIcon = 0.f;
    float largestLabel = 0.f;
    // Twelve frames are 0.2 s, twice the length of the single tick, so the sizes are back to
    // normal at the end. The peaks are checked as ranges because a frame need not fall exactly on
    // the largest size.
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        largestIcon = std::max(largestIcon, currencyIcon->LocalScale().x);
        largestLabel = std::max(largestLabel, currencyLabel->transform().LocalScale().x);
    }
    EXPECT_GT(largestIcon, 1.5f);
    EXPECT_LE(largestIcon, 2.f);
    EXPECT_GT(largestLabel, 1.2f);
    EXPECT_LE(largestLabel, 1.5f);
    EXPECT_FLOAT_EQ(currencyIcon->LocalScale().x, 1.f);
    EXPECT_FLOAT_EQ(currencyLabel->transform().LocalScale().x, 1.f);
    EXPECT_FALSE(currencyView->IsAnimating());
}

TEST_F(CurrencyWorld, SetAmountShowsTheNumberAtOnce) {
    currencyView->SetAmount(42);
    // A few frames pass to show that no tick, animation or haptic pulse follows later.
    Frames(3);
    EXPECT_EQ(currencyView->ShowAmount(), 42);
    EXPECT_EQ(currencyView->TargetAmount(), 42);
    EXPECT_EQ(currencyLabel->GetText(), "42");
    EXPECT_FALSE(currencyView->IsAnimating());
    EXPECT_EQ(haptics.TotalPlayed(), 0u);
}

namespace {

struct StampCase {
    const char* name;
    bool resetBeforeMaking;
    bool resetBeforeArrival;
    int expectedTarget;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const StampCase& c, std::ostream* os) {
    *os << c.name;
}

class CurrencyStamps : public CurrencyWorld, public testing::WithParamInterface<StampCase> {};

}  // namespace

// Whether a coin counts depends on when it was constructed relative to the latest SetAmount, not
// on when it arrives. The two optional resets therefore sit on either side of its construction.
TEST_P(CurrencyStamps, ACoinMadeBeforeTheLastResetIsNotCountedAgain) {
    const StampCase& c = GetParam();
    currencyView->SetAmount(10);
    if (c.resetBeforeMaking) currencyView->SetAmount(20);
    const game::SimpleCurrencyModel coin(5, *coinTarget);
    if (c.resetBeforeArrival) currencyView->SetAmount(20);

    currencyView->Receive(coin);

    EXPECT_EQ(currencyView->TargetAmount(), c.expectedTarget);
}

// The coin is worth 5: 10 becomes 15 without a reset, and 20 becomes 25 when the coin is made
// after it. A coin made before the reset adds nothing, so the amount stays 20.
INSTANTIATE_TEST_SUITE_P(Cases, CurrencyStamps,
                         testing::Values(StampCase{"Fresh", false, false, 15},
                                         StampCase{"MadeAfterAReset", true, false, 25},
                                         StampCase{"StaleAfterAReset", false, true, 20}),
                         [](const auto& info) { return std::string(info.param.name); });
