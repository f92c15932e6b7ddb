/*
 * Exercises the SDK simulator directly: rewarded videos, interstitials, analytics, consent, the
 * banner strip and the cohort menu. Requests hand in callbacks that write to the fixture, and the
 * tests step frames or tap buttons until those callbacks have run. What was reported is read back
 * from the analytics file in a scratch directory. A rule that runs through the advert tests is
 * that a request ends in one callback, whether or not an advert was seen.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PublisherWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/publisher/sdk/KestrixSdk.h"
#include "game/publisher/sdk/PlaceholderAdvert.h"

using game::KestrixSdk;
using publisher_testing::PublisherWorld;

namespace {

struct SdkTest : PublisherWorld {
    // Gets one entry per callback, so its size shows a missing or repeated report and its values
    // show whether the reward was earned.
    std::vector<bool> rewards;
    int interstitialsOver = 0;

    void AskForRewardedVideo(const std::string& tag = "Revive RV") {
        sdk.ShowRewardedVideo([this](bool watched) { rewards.push_back(watched); }, tag);
    }
    void AskForInterstitial() {
        // The false keeps the pacing conditions in force; the test that ignores them passes true.
        sdk.ShowInterstitial([this] { ++interstitialsOver; }, false);
    }
};

}  // namespace

TEST_F(SdkTest, ARewardedVideoWatchedToItsEndEarnsTheRewardOnce) {
    sdk.SetAdvertSeconds(2.f, 1.f);
    AskForRewardedVideo();
    ASSERT_NE(sdk.ShownAdvert(), nullptr);
    EXPECT_FALSE(sdk.IsRewardedVideoAvailable()) << "one advert at a time";
    // 1.5 s falls short of the two-second video and the next second takes it past the end, so the
    // reward must arrive between the two checks.
    Seconds(1.5f);
    EXPECT_TRUE(rewards.empty());
    Seconds(1.f);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_EQ(sdk.ShownAdvert(), nullptr);
    // Waits well past the end, so that a second report would show up in the count.
    Seconds(3.f);
    EXPECT_EQ(rewards.size(), 1u);
    const auto finished = EventsNamed("RewardedVideoFinished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["rewardedType"], "Revive RV");
    EXPECT_EQ(finished[0]["watched"], true);
}

TEST_F(SdkTest, ARewardedVideoClosedEarlyWithItsCloseButtonWasNotWatched) {
    AskForRewardedVideo();
    t.Frame();
    ASSERT_NE(sdk.ShownAdvert(), nullptr);
    Tap(ButtonNamed(sdk.ShownAdvert()->gameObject(), "Close"));
    t.Frame();
    // Closing early is reported as false instead of being passed over in silence, so the caller
    // learns that the flow is over.
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_EQ(sdk.ShownAdvert(), nullptr);
}

TEST_F(SdkTest, RewardedVideoRefusalsReportNotWatchedWithoutAnAdvert) {
    struct Case {
        const char* name;
        bool available;
        KestrixSdk::RewardedOutcome outcome;
    };
    const std::vector<Case> cases{
        {"not available", false, KestrixSdk::RewardedOutcome::Play},
        {"fails to load", true, KestrixSdk::RewardedOutcome::Fail},
        {"closed at once", true, KestrixSdk::RewardedOutcome::CloseEarly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so that the comparison below also proves a single callback per
        // request.
        rewards.clear();
        sdk.SetRewardedVideoAvailable(c.available);
        sdk.SetRewardedOutcome(c.outcome);
        AskForRewardedVideo();
        EXPECT_TRUE(rewards.empty()) << "callbacks arrive on a later frame";
        t.Frame();
        EXPECT_EQ(rewards, std::vector<bool>{false});
        EXPECT_EQ(sdk.ShownAdvert(), nullptr);
    }
}

TEST_F(SdkTest, AdvertsCountDownOnTheRealClockDuringSlowMotion) {
    sdk.SetAdvertSeconds(1.f, 1.f);
    // At this scale the 1.2 s stepped below amount to only 0.06 s of scaled time, so an advert
    // counting scaled time would still be running. The fixture's destructor puts the scale back to
    // 1.
    engine::Time::SetTimeScale(0.05f);
    AskForRewardedVideo();
    Seconds(1.2f);
    EXPECT_EQ(rewards, std::vector<bool>{true});
}

TEST_F(SdkTest, AnInterstitialThatMayNotShowStillCompletesItsFlow) {
    // The 60 s start-up delay can't have passed yet, so the request is refused. The callback still
    // has to come, because the game waits for it before moving on.
    sdk.SetInterstitialAdsDisplayConditions(60.f, 5.f, 0, -1.f);
    AskForInterstitial();
    EXPECT_EQ(sdk.ShownAdvert(), nullptr);
    t.Frame();
    EXPECT_EQ(interstitialsOver, 1);
    EXPECT_EQ(sdk.InterstitialsShown(), 0);
}

TEST_F(SdkTest, AShownInterstitialCompletesWhenItsCountdownEnds) {
    sdk.SetAdvertSeconds(2.f, 1.f);
    AskForInterstitial();
    ASSERT_NE(sdk.ShownAdvert(), nullptr);
    EXPECT_EQ(sdk.ShownAdvert()->GetKind(), game::PlaceholderAdvert::Kind::Interstitial);
    // Half a second is inside the one-second interstitial; with the next 0.6 s the total is 1.1 s,
    // just past its end.
    Seconds(0.5f);
    EXPECT_EQ(interstitialsOver, 0);
    Seconds(0.6f);
    EXPECT_EQ(interstitialsOver, 1);
    EXPECT_EQ(sdk.InterstitialsShown(), 1);
}

TEST_F(SdkTest, InterstitialsObeyTheTimeBetweenAdverts) {
    sdk.SetAdvertSeconds(1.f, 0.5f);
    // Only the five-second gap is active: no start-up delay, no game count and no rewarded-video
    // rule. The second request comes about 1 s after the first and is refused, the third about 6 s
    // after it and is shown.
    sdk.SetInterstitialAdsDisplayConditions(0.f, 5.f, 0, -1.f);
    AskForInterstitial();
    Seconds(1.f);
    AskForInterstitial();
    EXPECT_EQ(sdk.ShownAdvert(), nullptr) << "too soon after the first";
    Seconds(5.f);
    AskForInterstitial();
    EXPECT_NE(sdk.ShownAdvert(), nullptr);
    Seconds(1.f);
    // All three requests complete, but only two of them showed an advert.
    EXPECT_EQ(interstitialsOver, 3);
    EXPECT_EQ(sdk.InterstitialsShown(), 2);
}

TEST_F(SdkTest, IgnoringTheConditionsShowsAnInterstitialAnyway) {
    // These conditions would refuse on two counts, the start-up delay and the three games, so the
    // advert below can only be due to the true argument.
    sdk.SetInterstitialAdsDisplayConditions(60.f, 30.f, 3, -1.f);
    sdk.ShowInterstitial([this] { ++interstitialsOver; }, true);
    EXPECT_NE(sdk.ShownAdvert(), nullptr);
}

TEST_F(SdkTest, AnAdvertWhoseSceneWentAwayStillEndsItsFlow) {
    AskForRewardedVideo();
    ASSERT_NE(sdk.ShownAdvert(), nullptr);
    // Destroys the advert behind the SDK's back, as a scene change would. The SDK has to notice
    // within the next frames and report the video as not watched, or the caller would wait for
    // good.
    t.runtime.DestroyImmediate(sdk.ShownAdvert()->gameObject());
    t.Frames(2);
    EXPECT_EQ(rewards, std::vector<bool>{false});
}

TEST_F(SdkTest, AnalyticsCallsBecomeJsonLinesInTheDataDirectory) {
    sdk.SetCohort("OldControls");
    sdk.OnGameStarted("i_007_L8");
    sdk.OnGameFinished(true, 0, "i_007_L8");
    sdk.TrackCustomEvent("Bonus Played", {{"value", 2.5f}});
    const auto lines = AnalyticsFileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "GameStarted");
    EXPECT_EQ(lines[0]["levelName"], "i_007_L8");
    EXPECT_EQ(lines[0]["cohort"], "OldControls");
    EXPECT_EQ(lines[1]["event"], "GameFinished");
    EXPECT_EQ(lines[1]["levelComplete"], true);
    EXPECT_EQ(lines[1]["score"], 0);
    // For a custom event, "event" holds the kind of record and the caller's own name goes into
    // "eventName".
    EXPECT_EQ(lines[2]["eventName"], "Bonus Played");
    EXPECT_FLOAT_EQ(lines[2]["properties"]["value"].get<float>(), 2.5f);
    EXPECT_EQ(sdk.Analytics().TotalAppended(), 3u);
}

TEST_F(SdkTest, ANameThatIsNotUtf8StillReachesTheFile) {
    // The bytes FF and FE never occur in UTF-8, and nlohmann's dump throws on such text by
    // default. The line must also parse again, since the helper that reads the file parses every
    // line.
    sdk.OnGameStarted(std::string("i_001_\xff\xfe"));
    ASSERT_EQ(AnalyticsFileLines().size(), 1u);
}

TEST_F(SdkTest, AnUnwritableAnalyticsFileWarnsOnceAndKeepsEventsInMemory) {
    const std::filesystem::path blocked = data.Path() / "blocked";
    // A directory that bears the log's own file name makes it impossible to open that path for
    // writing, whatever rights the test runs with.
    std::filesystem::create_directories(blocked / game::AnalyticsLog::kFileName);
    std::vector<std::string> warnings;
    // The log's state is shared by the whole process, so the old setting is kept and put back for
    // the tests that follow.
    const bool logWasEnabled = engine::Log::Enabled();
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([&warnings](engine::Log::Level level, const std::string& line) {
        if (level == engine::Log::Level::Warning) warnings.push_back(line);
    });
    sdk.SetDataDirectory(blocked);
    sdk.OnGameStarted("i_000_L1");
    sdk.OnGameStarted("i_001_L2");
    // The sink refers to the local list of warnings, so it is removed before that list goes out of
    // scope.
    engine::Log::SetSink({});
    engine::Log::SetEnabled(logWasEnabled);
    EXPECT_EQ(sdk.Analytics().Recent().size(), 2u);
    // Two events failed to reach the file, yet only the first failure may warn; otherwise each
    // event would add a line to the log.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("analytics.jsonl"), std::string::npos) << warnings[0];
}

TEST_F(SdkTest, TheConsentPromptShowsOnFirstLaunchOnlyAndItsAnswerPersists) {
    sdk.ShowGDPRBanner();
    ASSERT_NE(sdk.ShownConsentPrompt(), nullptr);
    Tap(ButtonNamed(sdk.ShownConsentPrompt()->gameObject(), "Decline"));
    EXPECT_EQ(sdk.ShownConsentPrompt(), nullptr);
    EXPECT_EQ(sdk.ConsentAnswer(), std::optional<bool>(false));

    // A second SDK on the same data directory plays the part of the next launch: it must find the
    // stored answer there and therefore not ask again.
    game::KestrixSdk nextLaunch{t.runtime};
    nextLaunch.SetDataDirectory(data.Path());
    EXPECT_EQ(nextLaunch.ConsentAnswer(), std::optional<bool>(false));
    nextLaunch.ShowGDPRBanner();
    EXPECT_EQ(nextLaunch.ShownConsentPrompt(), nullptr);
}

// After "Decline" only the record of the answer itself is written; after "Accept" everything is.
TEST_F(SdkTest, AnalyticsFollowTheConsentAnswer) {
    struct Case {
        const char* button;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"Decline", {"ConsentAnswered"}},
        {"Accept",
         {"ConsentAnswered", "GameStarted", "GameFinished", "RewardedVideoStarted", "RewardedVideoFinished",
          "CustomEvent"}},
    };
    // Videos last one second, so the 3 s stepped in each case cover both the start and the finish
    // event.
    sdk.SetAdvertSeconds(1.f, 1.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case starts without a file, so the events read back are its own, and the SDK has to
        // create the file anew.
        std::filesystem::remove(data.Path() / game::AnalyticsLog::kFileName);
        // The settings prompt is used because the banner stays away once an answer exists, which
        // is so from the second case on. Accepting after declining also shows that reporting can
        // be switched on again.
        sdk.ShowGDPRSettings();
        ASSERT_NE(sdk.ShownConsentPrompt(), nullptr);
        Tap(ButtonNamed(sdk.ShownConsentPrompt()->gameObject(), c.button));
        sdk.OnGameStarted("i_000_L1");
        sdk.OnGameFinished(true, 0, "i_000_L1");
        AskForRewardedVideo();
        Seconds(3.f);
        sdk.TrackCustomEvent("Bonus Played");
        std::vector<std::string> written;
        for (const auto& line : AnalyticsFileLines()) written.push_back(line.value("event", ""));
        EXPECT_EQ(written, c.events);
    }
    EXPECT_EQ(rewards, (std::vector<bool>{true, true})) << "a declined player still gets his rewards";
}

// Declines first, so that a stored answer exists: the settings must open in spite of it, and the
// new answer must replace the old one.
TEST_F(SdkTest, TheConsentSettingsAlwaysAskAndReportWhenClosed) {
    sdk.ShowGDPRBanner();
    Tap(ButtonNamed(sdk.ShownConsentPrompt()->gameObject(), "Decline"));
    bool closed = false;
    sdk.ShowGDPRSettings([&closed] { closed = true; });
    ASSERT_NE(sdk.ShownConsentPrompt(), nullptr);
    Tap(ButtonNamed(sdk.ShownConsentPrompt()->gameObject(), "Accept"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(sdk.ConsentAnswer(), std::optional<bool>(true));
}

TEST_F(SdkTest, TheBannerAndCrossPromotionShowUntilHiddenAndSurviveTheirScene) {
    sdk.ShowBanner();
    sdk.ShowCrossPromo();
    EXPECT_TRUE(sdk.IsBannerShown());
    EXPECT_TRUE(sdk.IsCrossPromoShown());
    // The scene holding the SDK's canvas is replaced: the strip comes back.
    auto roots = t.scene.RootObjects();
    for (engine::GameObject* root : roots) t.runtime.DestroyImmediate(*root);
    // One frame gives the SDK the chance to rebuild its strip after the canvas was destroyed.
    t.Frame();
    EXPECT_TRUE(sdk.IsBannerShown());
    sdk.HideBanner();
    sdk.HideCrossPromo();
    // A further frame makes sure that the rebuilding does not bring back a strip that has been
    // hidden.
    t.Frame();
    EXPECT_FALSE(sdk.IsBannerShown());
    EXPECT_FALSE(sdk.IsCrossPromoShown());
}

TEST_F(SdkTest, TheCohortMenuShowsTheCohortAndClosesWithItsButton) {
    sdk.SetCohort("NoBonusEndGame");
    EXPECT_EQ(sdk.GetPlayerCohort(), "NoBonusEndGame");
    sdk.ShowCohortDebugMenu();
    ASSERT_TRUE(sdk.IsCohortMenuShown());
    auto* canvas = t.scene.FindRoot("Kestrix SDK");
    ASSERT_NE(canvas, nullptr);
    // The lookup takes the first button of that name below the canvas. Adverts have a "Close"
    // button too, so none may be open here.
    Tap(ButtonNamed(*canvas, "Close"));
    EXPECT_FALSE(sdk.IsCohortMenuShown());
}
