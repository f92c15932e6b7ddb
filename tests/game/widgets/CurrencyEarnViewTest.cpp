/*
 * Sends earned currency across the screen as flying coins and checks what arrives. An amount
 * enters through Play with a world point, which needs a camera, or through PlayFromScreenPosition;
 * it is split over coins that grow, hold, fly and hand their values to the coin target. A
 * recording target shows the single deliveries, while the real counter shows their effect on its
 * target amount. When coins cannot be shown, the whole amount is delivered at once. Coins move as
 * frames are run, so images can be counted right after a play call before any has landed.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/widgets/CurrencyWorld.h"

using currency_testing::CurrencyWorld;
using currency_testing::RecordingTarget;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The middle of the 1080 x 1920 screen, where the full-screen earn view puts
// a centred coin at anchored (0, 0).
const engine::vec3 kScreenMiddle{540.f, 960.f, 0.f};

struct SplitCase {
    int value;
    int coins;
    int firstValue;  // every other coin carries 1
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.value << " in " << c.coins << " coins";
}

class CoinSplitting : public CurrencyWorld, public testing::WithParamInterface<SplitCase> {};

}  // namespace

// Checks the number of coins, their sum and how the values are spread, without relying on the
// order in which they land.
TEST_P(CoinSplitting, AtMostFiftyCoinsFlyAndTogetherCarryExactlyTheAmount) {
    const SplitCase& c = GetParam();
    RecordingTarget& recorder = MakeRecordingTarget();
    earnView->SetCoinTarget(&recorder);

    earnView->PlayFromScreenPosition(c.value, kScreenMiddle);
    EXPECT_EQ(CoinImages(), c.coins);
    EXPECT_EQ(earnView->AnimatingCoins(), c.coins);
    EXPECT_TRUE(earnView->IsBusy());
    // A result above zero means the coins took time to fly and were not delivered on the spot.
    ASSERT_GT(FramesUntilLanded(), 0);
    Frames(1);

    EXPECT_EQ(recorder.Total(), c.value);
    ASSERT_EQ(static_cast<int>(recorder.received.size()), c.coins);
    // If the first coin also carries 1, all coins match; otherwise exactly one coin may carry the
    // larger value.
    EXPECT_EQ(std::count(recorder.received.begin(), recorder.received.end(), c.firstValue),
              c.firstValue == 1 ? c.coins : 1);
    EXPECT_EQ(CoinImages(), 0) << "delivered coins destroy their images";
}

// Up to 50 each coin carries 1. Above that 49 coins carry 1 and one takes the rest: 51 gives 2,
// and 120 gives 71.
INSTANTIATE_TEST_SUITE_P(Values, CoinSplitting,
                         testing::Values(SplitCase{1, 1, 1}, SplitCase{2, 2, 1}, SplitCase{50, 50, 1},
                                         SplitCase{51, 50, 2}, SplitCase{120, 50, 71}),
                         [](const auto& info) { return "Earn" + std::to_string(info.param.value); });

TEST_F(CurrencyWorld, ASingleCoinStaysWhereItWasEarnedWhileSeveralBurstApart) {
    // A fixed seed makes the scattered positions the same on every run.
    engine::Random::Seed(7);
    earnView->PlayFromScreenPosition(1, kScreenMiddle);
    const auto& single =
        *earnView->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(single.anchoredPosition, engine::vec2(0.f));
    EXPECT_FLOAT_EQ(single.transform().LocalScale().x, 0.f) << "coins appear at zero size";

    earnView->PlayFromScreenPosition(8, kScreenMiddle);
    std::vector<engine::vec2> offsets;
    // Starts at 1 because the single coin from above is still child 0: no frame has run since, so
    // it has not landed.
    for (int i = 1; i < CoinImages(); ++i) {
        const auto& rect =
            *earnView->transform().GetChild(i).gameObject().GetComponent<engine::RectTransform>();
        offsets.push_back(rect.anchoredPosition);
    }
    ASSERT_EQ(offsets.size(), 8u);
    for (const auto& offset : offsets) {
        EXPECT_GE(offset.x, -150.f);
        // The upper bound is exclusive, the lower one inclusive: whole offsets run from -150 to
        // 149 on both axes.
        EXPECT_LT(offset.x, 150.f);
        EXPECT_GE(offset.y, -150.f);
        EXPECT_LT(offset.y, 150.f);
        EXPECT_EQ(offset, glm::round(offset)) << "whole offsets";
    }
    // One coin may land on the middle by chance, so it is enough that some of them moved.
    EXPECT_GT(
        std::count_if(offsets.begin(), offsets.end(), [](engine::vec2 o) { return o != engine::vec2(0.f); }),
        0);
}

TEST_F(CurrencyWorld, CoinsFlyOnRealTimeAndLandOnTheTargetsCounter) {
    currencyView->SetAmount(10);
    // At a tenth of normal speed, coins on game time would need about 660 frames, far outside the
    // tolerance below.
    engine::Time::SetTimeScale(0.1f);

    earnView->PlayFromScreenPosition(1, kScreenMiddle);
    // Grow 0.3 s, hold 0.3 s, fly 0.5 s: about 66 frames of real time, slow motion or not.
    const int frames = FramesUntilLanded();
    EXPECT_NEAR(frames, 66, 2);
    EXPECT_EQ(currencyView->TargetAmount(), 11);
}

TEST_F(CurrencyWorld, TheCounterEndsAsManyHigherAsWasEarned) {
    currencyView->SetAmount(10);
    earnView->PlayFromScreenPosition(120, kScreenMiddle);
    FramesUntilLanded();
    EXPECT_EQ(currencyView->TargetAmount(), 130);
    // Landing only raises the target; the shown number still has to tick its way up, and ten
    // seconds leave it room for that.
    Seconds(10.f);
    EXPECT_EQ(currencyView->ShowAmount(), 130);
    EXPECT_EQ(currencyLabel->GetText(), "130");
}

TEST_F(CurrencyWorld, CoinsStillFlyingWhenTheCounterIsSetAreIgnoredOnArrival) {
    currencyView->SetAmount(10);
    earnView->PlayFromScreenPosition(5, kScreenMiddle);
    // After 0.2 s the coins are still in their 0.3 s of growing, so none has arrived when the
    // amount is set.
    Seconds(0.2f);
    currencyView->SetAmount(100);
    FramesUntilLanded();
    Frames(1);
    // The five coins were made before the amount was set to 100, so they do not raise it to 105.
    EXPECT_EQ(currencyView->TargetAmount(), 100);
    EXPECT_EQ(CoinImages(), 0) << "they still arrive and go away";
}

TEST_F(CurrencyWorld, AWorldPointIsSeenThroughTheMainCameraAndTheLastOneIsRemembered) {
    auto& camera = t.Create("Camera").AddComponent<engine::Camera>();
    RecordingTarget& recorder = MakeRecordingTarget();
    earnView->SetCoinTarget(&recorder);

    // The point lies straight ahead of the camera, so it must appear in the middle of the screen.
    earnView->Play(1, {0.f, 0.f, 10.f});
    ASSERT_EQ(CoinImages(), 1);
    const auto& coin = *earnView->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>();
    EXPECT_NEAR(coin.anchoredPosition.x, 0.f, 1e-3f);
    EXPECT_NEAR(coin.anchoredPosition.y, 0.f, 1e-3f);

    // With the camera switched off, the second coin can appear only through the one remembered
    // from the first call. The second image and the empty error list show that it was used.
    camera.gameObject().SetActive(false);
    earnView->Play(1, {0.f, 0.f, 10.f});
    EXPECT_EQ(CoinImages(), 2);
    EXPECT_TRUE(errors.empty());
}

TEST_F(CurrencyWorld, WithoutAnyCameraTheAmountIsCountedAtOnceWithAWarning) {
    RecordingTarget& recorder = MakeRecordingTarget();
    earnView->SetCoinTarget(&recorder);

    earnView->Play(7, {0.f, 0.f, 10.f});

    // The amount comes as one delivery of 7, not as seven single coins.
    EXPECT_THAT(recorder.received, ElementsAre(7));
    EXPECT_EQ(CoinImages(), 0);
    EXPECT_FALSE(earnView->IsBusy());
    EXPECT_THAT(errors, ElementsAre("[CurrencyEarnView] Camera.current is null."));
}

TEST_F(CurrencyWorld, NothingIsSpawnedForNoCoins) {
    // A camera is present so that the missing-camera path, which delivers at once, cannot affect
    // the result.
    t.Create("Camera").AddComponent<engine::Camera>();
    RecordingTarget& recorder = MakeRecordingTarget();
    earnView->SetCoinTarget(&recorder);
    // Zero and a negative amount are both tried through each entry point; neither may spawn a coin
    // or reach the target.
    for (int value : {0, -3}) {
        earnView->Play(value, {0.f, 0.f, 10.f});
        earnView->PlayFromScreenPosition(value, kScreenMiddle);
    }
    EXPECT_EQ(CoinImages(), 0);
    EXPECT_TRUE(recorder.received.empty());
}

TEST_F(CurrencyWorld, WithoutACoinPictureTheAmountIsCountedAtOnceAndTheProblemNamed) {
    // An empty prefab leaves the coins without a picture. The screen position needs no camera, so
    // this is the only problem that gets reported.
    settings.currencyUiPrefab = engine::Prefab();
    RecordingTarget& recorder = MakeRecordingTarget();
    earnView->SetCoinTarget(&recorder);

    earnView->PlayFromScreenPosition(4, kScreenMiddle);

    EXPECT_THAT(recorder.received, ElementsAre(4));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("coins need a UI image template")));
}

TEST_F(CurrencyWorld, TheCoinTargetCanBeRedirectedAndReset) {
    RecordingTarget& bonus = MakeRecordingTarget();
    EXPECT_EQ(earnView->CoinTarget(), coinTarget);
    earnView->SetCoinTarget(&bonus);
    EXPECT_EQ(earnView->CoinTarget(), &bonus);
    // The reset goes back to the target the view had at first, not to the one set last.
    earnView->ResetCoinTargetToDefault();
    EXPECT_EQ(earnView->CoinTarget(), coinTarget);
}

TEST_F(CurrencyWorld, ACoinWhoseTargetWasDestroyedInFlightStillLandsHarmlessly) {
    RecordingTarget& doomed = MakeRecordingTarget();
    earnView->SetCoinTarget(&doomed);
    earnView->PlayFromScreenPosition(3, kScreenMiddle);
    // Destroyed while all three coins are on their way, so they have nobody left to deliver to.
    t.runtime.DestroyImmediate(doomed.gameObject());

    // The view reports no target instead of a pointer to the destroyed object; the coins still
    // finish their flight and remove their images.
    EXPECT_EQ(earnView->CoinTarget(), nullptr);
    EXPECT_GT(FramesUntilLanded(), 0);
    Frames(1);
    EXPECT_EQ(CoinImages(), 0);
}
