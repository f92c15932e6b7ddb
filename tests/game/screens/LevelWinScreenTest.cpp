/*
 * Checks when a level win offers a video for extra coins, how the multiplier is drawn, and how the
 * win screen pays out. The first tests ask LevelWinRvController directly, without a screen. The
 * LevelWin tests build the whole screen in the fixture's constructor, call PrepareReward before
 * Toggle, wait until the reward has counted up, and then press the video button or leave it. The
 * stored balance, the currency bar and the screen's own counter are checked separately because
 * they are brought up to date at different times.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameScreensWorld.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/ScaleScreenElementAnimator.h"
#include "game/widgets/CurrencyCounterScreenElementController.h"
#include "game/widgets/CurrencyCounterView.h"
#include "game/widgets/CurrencyRvButton.h"

using screens_testing::GameScreensWorld;
using ::testing::ElementsAre;

namespace {

// The first three values are the input to the rule and the last is the expected answer. A missing
// video overrules both reasons for an offer.
struct OfferCase {
    const char* name;
    int levelProgression;
    bool bonusPlayed;
    bool videoAvailable;
    bool offered;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << c.name;
}

class RvOffer : public GameScreensWorld, public testing::WithParamInterface<OfferCase> {};

}  // namespace

// Level 8 is a multiple of four and gets an offer; level 7 gets one only when a bonus was played.
// Availability is set on the SDK simulator and reaches the rule through the mediator.
TEST_P(RvOffer, IsMadeOnEveryFourthLevelAndAfterABonusWhileAVideoIsReady) {
    const OfferCase& c = GetParam();
    sdk.SetRewardedVideoAvailable(c.videoAvailable);
    const game::LevelWinRvController rules(*mediator);
    EXPECT_EQ(rules.ShowRvForLevel(c.levelProgression, c.bonusPlayed), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Levels, RvOffer,
                         testing::Values(OfferCase{"Level8", 8, false, true, true},
                                         OfferCase{"Level7", 7, false, true, false},
                                         OfferCase{"Level7AfterBonus", 7, true, true, true},
                                         OfferCase{"Level8NoVideo", 8, false, false, false},
                                         OfferCase{"BonusNoVideo", 5, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScreensWorld, TheMultiplierIsTwoOrThreeWithTheMatchingCaption) {
    const game::LevelWinRvController rules(*mediator);
    // Indexed by the multiplier itself, so it needs four slots to reach index 3. The assert in the
    // loop stops the test before any other value could be used as an index.
    bool seen[4] = {};
    // The draw is random and no seed is set here. At even odds, 200 draws would miss one of the
    // two values with a chance of about 2 to the power of -199.
    for (int i = 0; i < 200; ++i) {
        const auto [multiplier, key] = rules.GetRV();
        ASSERT_TRUE(multiplier == 2 || multiplier == 3);
        EXPECT_EQ(key, multiplier == 3 ? "WinScreen/Triple" : "WinScreen/Double");
        seen[multiplier] = true;
    }
    EXPECT_TRUE(seen[2] && seen[3]);
}

namespace {

// The level-win screen with its reward counter, the video offer element
// holding the reward button, and the next button.
struct LevelWin : GameScreensWorld {
    game::LevelWinScreenController* win = nullptr;
    game::CurrencyRvButton* rvButton = nullptr;
    game::CurrencyCounterView* counter = nullptr;
    engine::Button* next = nullptr;

    LevelWin() {
        win = &MakeScreen<game::LevelWinScreenController>(
            "Level Win", [this](engine::GameObject& o, game::LevelWinScreenController& s) {
                s.title = &MakeLabel("Title", o);
                auto& earned = MakeRect("Earned", &o, {500.f, 120.f});
                MakeLabel("Amount", earned);
                counter = &earned.AddComponent<game::CurrencyCounterView>();
                auto& counterElement = earned.AddComponent<game::CurrencyCounterScreenElementController>();
                counterElement.currencyCounterView = counter;
                earned.AddComponent<game::ScaleScreenElementAnimator>();
                s.currencyCounterScreenElementController = &counterElement;
                auto& offer = MakeRect("Offer", &o, {600.f, 160.f});
                s.rvScreenElementController = &offer.AddComponent<game::ScreenElementController>();
                offer.AddComponent<game::ScaleScreenElementAnimator>();
                auto& video = MakeButton("Video", offer).gameObject();
                rvButton = &video.AddComponent<game::CurrencyRvButton>();
                rvButton->text = &MakeLabel("Caption", video);
                rvButton->outputText = &MakeLabel("Reward", video);
                rvButton->multiplier = &MakeLabel("Multiplier", video);
                s.currencyRvButton = rvButton;
                next = &MakeButton("Next", o);
                s.nextButton = next;
            });
        // The title names the level before this one, so 9 leads to "LEVEL 8 COMPLETE".
        levels->SetLevelProgression(9);
        // The stored balance and the bar start at the same 40, so a later difference between them
        // can only come from the payout.
        dataModel->SetCurrency(40);
        currencyView->SetAmount(40);
        Frames(1);
    }
};

}  // namespace

// Follows the coins through the whole payout. With a multiplier of 2 the offer is worth 100, the
// balance goes from 40 to 140 and the screen's counter from 50 to 150.
TEST_F(LevelWin, AWatchedVideoDrainsTheMultipliedRewardIntoTheBalance) {
    // Fixes the draw so that runs repeat. The checks still work out the multiplier from the screen
    // and hold for 2 as well as 3.
    engine::Random::Seed(3);
    win->PrepareReward(50, true);
    const engine::Promise<> shown = win->Toggle(true);
    EXPECT_EQ(win->title->GetText(), "LEVEL 8 COMPLETE");
    FramesUntilSettled(shown, 1200);
    EXPECT_EQ(counter->ShowAmount(), 50) << "the reward counted up before the offer came";
    // The offer is worth 50 times the multiplier, so the division gives 2 or 3. It would round an
    // uneven amount down, but the exact balance checked later would reveal that.
    const int multiplier = win->AddCurrency() / 50;
    ASSERT_TRUE(multiplier == 2 || multiplier == 3);
    EXPECT_EQ(rvButton->multiplier->GetText(), "x" + std::to_string(multiplier));
    EXPECT_EQ(rvButton->Text()->GetText(), multiplier == 3 ? "TRIPLE IT!" : "DOUBLE IT!");
    EXPECT_EQ(rvButton->outputText->GetText(), std::to_string(50 * multiplier));
    EXPECT_TRUE(win->rvScreenElementController->gameObject().ActiveSelf());

    Frames(1);
    rvButton->Button()->Click();
    // Checked without running a frame, because the screen has to lock within the click itself.
    EXPECT_FALSE(win->IsInteractable()) << "no second press while the video runs";
    Frames(200);
    FramesUntilLanded();
    Frames(60);

    EXPECT_TRUE(win->WasRvSuccesfullyUsed());
    // The balance grows by the multiplied part alone; the plain reward of 50 appears in the
    // screen's counter but is not added to the balance here.
    EXPECT_EQ(dataModel->Currency(), 40 + 50 * multiplier);
    EXPECT_EQ(currencyView->TargetAmount(), 40 + 50 * multiplier) << "every drained coin reached the bar";
    EXPECT_FALSE(win->rvScreenElementController->gameObject().ActiveSelf()) << "the used offer is gone";
    EXPECT_TRUE(win->IsInteractable());
    // Lets the counter catch up with its target. The limit of 1200 frames turns a stuck counter
    // into a failed check instead of an endless loop.
    for (int i = 0; i < 1200 && counter->ShowAmount() < counter->TargetAmount(); ++i) Frames(1);
    EXPECT_EQ(counter->ShowAmount(), 50 + 50 * multiplier) << "the reward counted up to the new total";

    next->Click();
    EXPECT_THAT(fired, ElementsAre("Continue"));
}

// The balance must stay at 40 and the screen must accept input again, so that the player is not
// left stuck after the offer disappears.
TEST_F(LevelWin, ARefusedVideoOnlyTakesTheOfferAway) {
    sdk.SetRewardedOutcome(game::KestrixSdk::RewardedOutcome::Fail);
    win->PrepareReward(50, true);
    FramesUntilSettled(win->Toggle(true), 1200);
    Frames(1);
    rvButton->Button()->Click();
    Frames(60);

    EXPECT_FALSE(win->WasRvSuccesfullyUsed());
    EXPECT_EQ(dataModel->Currency(), 40);
    EXPECT_FALSE(win->rvScreenElementController->gameObject().ActiveSelf());
    EXPECT_TRUE(win->IsInteractable());
}

// Passing false to PrepareReward makes no offer: the video element is inactive once the screen has
// settled, while the reward still counts up to 20.
TEST_F(LevelWin, WithoutAnOfferTheVideoElementIsLeftOut) {
    win->PrepareReward(20, false);
    FramesUntilSettled(win->Toggle(true), 1200);
    EXPECT_FALSE(win->rvScreenElementController->gameObject().ActiveSelf());
    EXPECT_EQ(counter->ShowAmount(), 20);
}
