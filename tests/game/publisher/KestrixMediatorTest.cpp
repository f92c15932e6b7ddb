/*
 * Drives the mediator component against the simulated SDK and checks what the game sees of it:
 * promises that settle, and settings and toggles that arrive at the SDK. A test sets up the SDK's
 * behaviour, calls the mediator, steps frames until the advert or refusal has been reported, and
 * then reads the promise. The last test leaves the SDK out and checks the mediator's fallback
 * answers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PublisherWorld.h"
#include "engine/async/Promise.h"
#include "game/publisher/KestrixMediator.h"
#include "game/publisher/sdk/KestrixSdk.h"
#include "support/TestRuntime.h"

using game::KestrixMediator;
using game::KestrixSdk;
using publisher_testing::PublisherWorld;

namespace {

struct MediatorTest : PublisherWorld {
    // The base class is built first, so the SDK already exists when this component is added.
    // Without an SDK the mediator gives the fallback answers checked in the last test.
    KestrixMediator& mediator = t.Create("Kestrix Mediator").AddComponent<KestrixMediator>();

    // The outcome of a promise: "resolved", the rejection's message, or "pending".
    static std::string Outcome(engine::Promise<> promise) {
        // Meant for promises that have had their frames: the handlers of a settled promise run
        // within these calls, so the local already holds the result on return.
        std::string outcome = "pending";
        promise.Then([&outcome] { outcome = "resolved"; })
            .Catch([&outcome](const std::exception& e) { outcome = e.what(); })
            .Done();
        return outcome;
    }
};

}  // namespace

TEST_F(MediatorTest, AWatchedRewardedVideoResolves) {
    // The first length is for rewarded videos, the second for interstitials. A one-second video is
    // over after the 1.2 s (72 frames) stepped below.
    sdk.SetAdvertSeconds(1.f, 1.f);
    engine::Promise<> revive = mediator.ShowRv(KestrixMediator::kReviveRvTag);
    EXPECT_TRUE(revive.IsPending());
    Seconds(1.2f);
    EXPECT_EQ(Outcome(revive), "resolved");
}

// Five different causes end in the same message, so a caller can't tell a cancelled video from a
// missing one by the rejection.
TEST_F(MediatorTest, ARewardedVideoThatWasNotWatchedRejectsWithTheKnownMessage) {
    struct Case {
        const char* name;
        bool available;
        KestrixSdk::RewardedOutcome outcome;
        bool simulateCancel;
        bool simulateNone;
    };
    const std::vector<Case> cases{
        {"closed early", true, KestrixSdk::RewardedOutcome::CloseEarly, false, false},
        {"failed", true, KestrixSdk::RewardedOutcome::Fail, false, false},
        {"unavailable", false, KestrixSdk::RewardedOutcome::Play, false, false},
        {"simulated cancel", true, KestrixSdk::RewardedOutcome::Play, true, false},
        {"simulated unavailable", true, KestrixSdk::RewardedOutcome::Play, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The SDK and the mediator live through the whole loop, so each case sets all four
        // switches; otherwise a setting from the row before would leak in. In the two simulated
        // rows the SDK itself is willing to play, which leaves the mediator's own switch as the
        // cause.
        sdk.SetRewardedVideoAvailable(c.available);
        sdk.SetRewardedOutcome(c.outcome);
        mediator.simulateCancelRvs = c.simulateCancel;
        mediator.simulateNoRvAvailable = c.simulateNone;
        engine::Promise<> revive = mediator.ShowRv(KestrixMediator::kMultiplyCurrencyRvTag);
        // The SDK reports on a later frame, even when it refuses at once.
        t.Frame();
        EXPECT_EQ(Outcome(revive), "Kestrix returned false for RV watched");
    }
}

TEST_F(MediatorTest, RewardedVideoAvailabilityFollowsTheSdkAndTheDeveloperSwitch) {
    EXPECT_TRUE(mediator.IsRvAvailable());
    sdk.SetRewardedVideoAvailable(false);
    EXPECT_FALSE(mediator.IsRvAvailable());
    sdk.SetRewardedVideoAvailable(true);
    // The SDK has a video again at this point, so the false below can come only from the
    // mediator's switch.
    mediator.simulateNoRvAvailable = true;
    EXPECT_FALSE(mediator.IsRvAvailable());
}

TEST_F(MediatorTest, TheInterstitialPromiseResolvesWhenTheFlowIsOverShownOrNot) {
    sdk.SetAdvertSeconds(1.f, 1.f);
    // The world has only just started, so a start-up delay of 60 s refuses the advert. The promise
    // resolves all the same, which lets the game carry on.
    mediator.SetInterstitialAdsDisplayConditions(60, 5, 0);
    engine::Promise<> refused = mediator.TryShowInterstitialAd();
    t.Frame();
    EXPECT_EQ(Outcome(refused), "resolved");

    // Zeros lift the limits, so this request does show an advert, and its promise stays pending
    // until the countdown ends.
    mediator.SetInterstitialAdsDisplayConditions(0, 0, 0);
    engine::Promise<> shown = mediator.TryShowInterstitialAd();
    EXPECT_NE(sdk.ShownAdvert(), nullptr);
    EXPECT_TRUE(shown.IsPending());
    Seconds(1.2f);
    EXPECT_EQ(Outcome(shown), "resolved");
}

TEST_F(MediatorTest, DisplayConditionsReachTheSdkWithoutARewardedVideoRule) {
    struct Case {
        int startUpDelay;
        int timeBetweenAds;
        int gamesBetweenAds;
    };
    // The game's two pacings: AdFrequency60_5_0 on (every player) and off.
    for (const Case c : {Case{60, 5, 0}, Case{60, 30, 3}}) {
        mediator.SetInterstitialAdsDisplayConditions(c.startUpDelay, c.timeBetweenAds, c.gamesBetweenAds);
        const game::InterstitialConditions& set = sdk.Pacing().Conditions();
        EXPECT_FLOAT_EQ(set.startUpDelay, static_cast<float>(c.startUpDelay));
        EXPECT_FLOAT_EQ(set.timeBetweenAds, static_cast<float>(c.timeBetweenAds));
        EXPECT_EQ(set.gamesBetweenAds, c.gamesBetweenAds);
        // The mediator takes three values and the SDK four; the fourth is set to -1, which
        // switches the rewarded-video rule off.
        EXPECT_FLOAT_EQ(set.delayAfterRewardedVideo, -1.f);
    }
}

TEST_F(MediatorTest, BannerCrossPromoConsentAndCohortCallsReachTheSdk) {
    // Each toggle is checked in both directions, so a call that ignored its argument would fail.
    mediator.ToggleShowBanner(true);
    mediator.ToggleShowCrossPromo(true);
    EXPECT_TRUE(sdk.IsBannerShown());
    EXPECT_TRUE(sdk.IsCrossPromoShown());
    mediator.ToggleShowBanner(false);
    mediator.ToggleShowCrossPromo(false);
    EXPECT_FALSE(sdk.IsBannerShown());
    EXPECT_FALSE(sdk.IsCrossPromoShown());
    mediator.ShowGdprBanner();
    EXPECT_NE(sdk.ShownConsentPrompt(), nullptr);
    sdk.SetCohort("OldControls");
    EXPECT_EQ(mediator.GetPlayerCohort(), "OldControls");
    mediator.ShowAbTestDebugWindow();
    EXPECT_TRUE(sdk.IsCohortMenuShown());
}

// Uses a bare runtime instead of the fixture, so no SDK exists for the mediator to reach.
TEST(KestrixMediatorWithoutSdk, ActsAsTheStandAloneStub) {
    testing_support::TestRuntime t;
    auto& mediator = t.Create("Kestrix Mediator").AddComponent<KestrixMediator>();
    EXPECT_FALSE(mediator.IsRvAvailable());
    // Both promises are settled on return, with no frame stepped: the video rejects, so no reward
    // is given, while the interstitial resolves, so the flow waiting on it goes on.
    EXPECT_TRUE(mediator.ShowRv(KestrixMediator::kReviveRvTag).IsRejected());
    EXPECT_TRUE(mediator.TryShowInterstitialAd().IsResolved());
    EXPECT_EQ(mediator.GetPlayerCohort(), "");
    // Nothing is expected of these two calls except that they return normally without an SDK.
    mediator.ToggleShowBanner(true);
    mediator.ShowGdprBanner();
}
