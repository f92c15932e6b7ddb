/*
 * Shows a level-win screen and checks that its reward line holds up the continue button until the
 * counter has counted to the reward. The controller is given the amount beforehand; toggling the
 * screen then resets the counter to 0 and starts the count. The recording button writes to a
 * journal when it begins to appear, which lets the test read the counter at that moment.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/widgets/CurrencyCounterScreenElementController.h"
#include "game/widgets/CurrencyCounterView.h"
#include "game/widgets/CurrencyWorld.h"

using currency_testing::CurrencyWorld;
using ::testing::ElementsAre;

namespace {

// A level-win screen: the reward line (a counter element) and a continue
// button after it, which notes how far the count was when it started.
struct RewardScreenWorld : CurrencyWorld {
    engine::GameObject* screenObject = nullptr;
    game::CurrencyCounterView* counter = nullptr;
    game::CurrencyCounterScreenElementController* reward = nullptr;
    screens_testing::RecordingElement* next = nullptr;

    RewardScreenWorld() {
        screenObject = &MakeRect("Level Win");
        counter = &Build<game::CurrencyCounterView>(
            "Reward Counter",
            [this](engine::GameObject& object) {
                // The text child is made first, so it is already there when the view is added to
                // its parent.
                MakeRect("Amount", &object).AddComponent<engine::Text>();
                return &object.AddComponent<game::CurrencyCounterView>();
            },
            screenObject);
        reward = &Build<game::CurrencyCounterScreenElementController>(
            "Reward",
            [](engine::GameObject& object) {
                auto& element = object.AddComponent<game::CurrencyCounterScreenElementController>();
                element.animationDuration = 0.1f;
                object.AddComponent<game::ScaleScreenElementAnimator>();
                return &element;
            },
            screenObject);
        next = &AddElement(*screenObject, "Continue", 0.1f);
        // Hidden until a test toggles it, so the amount and the active flag can be set before
        // anything is shown.
        screenObject->SetActive(false);
    }
};

}  // namespace

TEST_F(RewardScreenWorld, TheRewardCountsUpFromZeroBeforeTheScreenMovesOn) {
    auto& screen = FinishScreen(*screenObject);
    // A leftover number that differs from both 0 and the reward, so the reset to 0 is visible.
    counter->SetAmount(99);
    reward->SetAmount(30);
    // The value -1 means not started yet; it lets the loop keep the first reading and ignore later
    // ones.
    int countWhenNextStarted = -1;

    const engine::Promise<> shown = screen.Toggle(true, false, 1.f);
    EXPECT_EQ(counter->ShowAmount(), 0) << "set to 0 as the reward line appears";
    while (shown.IsPending()) {
        Frames(1);
        const bool started = std::find(journal.begin(), journal.end(), "Continue pre show") != journal.end();
        if (started && countWhenNextStarted < 0) countWhenNextStarted = counter->ShowAmount();
    }

    EXPECT_EQ(countWhenNextStarted, 30);
    EXPECT_EQ(counter->Amount(), 30);
    EXPECT_FALSE(counter->IsAnimating());
}

// With its line switched off the reward of 30 must not reach the counter, and the screen must
// still finish showing instead of waiting for a count that does not come.
TEST_F(RewardScreenWorld, AnInactiveRewardLineIsSkipped) {
    auto& screen = FinishScreen(*screenObject);
    reward->SetIsActive(false);
    reward->SetAmount(30);

    const engine::Promise<> shown = screen.Toggle(true, false, 1.f);
    FramesUntilSettled(shown);

    EXPECT_FALSE(reward->gameObject().ActiveSelf());
    EXPECT_EQ(counter->TargetAmount(), 0);
    EXPECT_TRUE(shown.IsResolved());
}
