#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FrameSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/publisher/sdk/AnalyticsLog.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/publisher/sdk/InterstitialPacing.h"
#include "game/publisher/sdk/PlaceholderAdvert.h"

namespace engine {
class PreferencesStore;
class Runtime;
}  // namespace engine

namespace game {

// Our local stand-in for the publisher's SDK: the advertising, consent,
// cross-promotion, cohort and analytics calls the game's adapter makes, with
// visible placeholders drawn by the UI toolkit above the game. Adverts count
// down on the real clock; completion callbacks arrive at the start of a later
// frame, as a real SDK's would, and each exactly once. Tests set availability
// and outcomes through the controls at the end.
//
// One exists at a time beside the Runtime (the app makes it and hands it the
// data directory and the `--cohort` value); the game reaches it through Current().
class KestrixSdk : public engine::FrameSystem {
  public:
    // After input and the UI's pointer routing, so a tap on an advert's close
    // button is answered in the same frame.
    static constexpr int kFrameOrder = -700;
    static constexpr float kDefaultRewardedSeconds = 5.f;
    static constexpr float kDefaultInterstitialSeconds = 3.f;
    // The SDK keeps its own state (the consent answer) in this folder of the data directory.
    static constexpr const char* kStateFolder = "kestrix";

    using Completion = std::function<void()>;
    using RewardCompletion = std::function<void(bool watched)>;

    // What a rewarded video does when asked for: play (the player watches or
    // closes it), get closed at once as if the player tapped close, or fail to load.
    enum class RewardedOutcome { Play, CloseEarly, Fail };

    explicit KestrixSdk(engine::Runtime& runtime);
    ~KestrixSdk() override;
    KestrixSdk(const KestrixSdk&) = delete;
    KestrixSdk& operator=(const KestrixSdk&) = delete;

    static KestrixSdk* Current();

    // Set-up by the app. An empty directory keeps analytics and consent in memory.
    void SetDataDirectory(const std::filesystem::path& directory);
    void SetCohort(std::string cohort) { cohort_ = std::move(cohort); }

    // Advertising.
    bool IsRewardedVideoAvailable() const;
    // `onComplete(true)` only when the video ran to its end.
    void ShowRewardedVideo(RewardCompletion onComplete, const std::string& rewardedType);
    // `onComplete` once the interstitial flow is over, also when no advert was shown.
    void ShowInterstitial(Completion onComplete, bool ignoreConditions,
                          const std::string& interstitialType = {});
    // Seconds after start before the first interstitial, seconds and games
    // between two, seconds after a rewarded video (negative: no such rule).
    void SetInterstitialAdsDisplayConditions(float startUpDelay, float timeBetweenAds, int gamesBetweenAds,
                                             float delayAfterRewardedVideo);
    void ShowBanner(Completion onShown = {});
    void HideBanner();
    void ShowCrossPromo(Completion onShown = {}, Completion onClicked = {});
    void HideCrossPromo();

    // Consent: the banner asks only while the player never answered (first
    // launch); the settings always ask.
    void ShowGDPRBanner();
    void ShowGDPRSettings(Completion onClosed = {});

    // Cohort.
    const std::string& GetPlayerCohort() const { return cohort_; }
    void ShowCohortDebugMenu();

    // Analytics; every call becomes one line of analytics.jsonl.
    void OnGameStarted(const std::string& levelName);
    void OnGameFinished(bool levelComplete, int score, const std::string& levelName,
                        const nlohmann::json& eventProperties = nullptr);
    void TrackCustomEvent(const std::string& eventName, const nlohmann::json& eventProperties = nullptr,
                          const std::string& type = {},
                          const std::vector<std::string>& analyticsProviders = {});

    // Controls and read-outs for tests and the debug tools.
    void SetRewardedVideoAvailable(bool available) { rewardedAvailable_ = available; }
    void SetInterstitialAvailable(bool available) { interstitialAvailable_ = available; }
    void SetRewardedOutcome(RewardedOutcome outcome) { rewardedOutcome_ = outcome; }
    void SetAdvertSeconds(float rewardedVideo, float interstitial);
    // The advert on screen, or nullptr.
    PlaceholderAdvert* ShownAdvert() const { return advert_.Get(); }
    // The player closes the advert on screen (as its close button does).
    void CloseAdvert();
    ConsentPrompt* ShownConsentPrompt() const { return consentPrompt_.Get(); }
    std::optional<bool> ConsentAnswer() const;
    bool IsBannerShown() const { return static_cast<bool>(banner_); }
    bool IsCrossPromoShown() const { return static_cast<bool>(crossPromo_); }
    bool IsCohortMenuShown() const { return static_cast<bool>(cohortMenu_); }
    int InterstitialsShown() const { return interstitialsShown_; }
    const InterstitialPacing& Pacing() const { return pacing_; }
    const AnalyticsLog& Analytics() const { return analytics_; }

    void BeginFrame() override;

  private:
    struct PendingAdvert {
        PlaceholderAdvert::Kind kind;
        std::string tag;
        RewardCompletion onRewarded;
        Completion onInterstitial;
    };

    float Now() const;
    void Later(Completion callback);
    void RunDeferred();
    engine::Transform* Canvas();
    void StartAdvert(PendingAdvert pending, float seconds, const std::string& title);
    void AdvertFinished(bool ranToEnd);
    void SyncOverlays();
    void BuildBanner();
    void BuildCrossPromo();
    void ShowConsentPrompt(Completion onClosed);
    void ConsentAnswered(bool granted);
    // An analytics event, written only while the player has not declined consent.
    void Track(nlohmann::json event);
    // An event that needs no consent (the player's consent answer itself), always written.
    void Record(nlohmann::json event);

    engine::Runtime& runtime_;
    float startTime_;
    std::string cohort_;
    AnalyticsLog analytics_;
    InterstitialPacing pacing_;
    std::unique_ptr<engine::PreferencesStore> state_;
    std::vector<Completion> deferred_;

    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<PlaceholderAdvert> advert_;
    std::optional<PendingAdvert> pendingAdvert_;
    bool bannerWanted_ = false;
    engine::Ref<engine::GameObject> banner_;
    bool crossPromoWanted_ = false;
    Completion onCrossPromoClicked_;
    engine::Ref<engine::GameObject> crossPromo_;
    engine::Ref<ConsentPrompt> consentPrompt_;
    Completion onConsentClosed_;
    engine::Ref<engine::GameObject> cohortMenu_;

    bool rewardedAvailable_ = true;
    bool interstitialAvailable_ = true;
    RewardedOutcome rewardedOutcome_ = RewardedOutcome::Play;
    float rewardedSeconds_ = kDefaultRewardedSeconds;
    float interstitialSeconds_ = kDefaultInterstitialSeconds;
    int interstitialsShown_ = 0;
};

}  // namespace game
