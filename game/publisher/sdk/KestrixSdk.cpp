/*
 * Simulates the publisher's SDK inside the game: adverts, banner, cross-promotion, consent, cohort
 * and analytics. Each screen is built on one shared canvas and held by a reference that empties
 * when its object goes, which the code uses to notice scene changes. Completions are not called
 * directly but queued by Later and run by BeginFrame. An advert passes from StartAdvert to
 * AdvertFinished, with pendingAdvert_ holding its callback until the flow ends. Game events go
 * through Track, which respects the consent answer, and then Record.
 */
#include "game/publisher/sdk/KestrixSdk.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/publisher/sdk/SdkScreens.h"

namespace game {

namespace {

// Points to the most recently constructed SDK without owning it.
KestrixSdk* current = nullptr;
constexpr const char* kOwner = "KestrixSdk";
constexpr const char* kConsentKey = "ConsentGranted";

void DestroyIfAlive(engine::Runtime& runtime, engine::Ref<engine::GameObject>& object) {
    if (object) runtime.Destroy(*object);
    // Cleared at once, so a screen asked for again in the same frame is built anew and not taken
    // for still present.
    object.Reset();
}

}  // namespace

// pacing_ is initialised from startTime_, so startTime_ must stay declared before it in the class:
// members are initialised in declaration order.
KestrixSdk::KestrixSdk(engine::Runtime& runtime)
    : runtime_(runtime),
      startTime_(engine::Time::UnscaledTime()),
      pacing_(startTime_),
      state_(std::make_unique<engine::PreferencesStore>()) {
    runtime_.Loop().AddSystem(*this, kFrameOrder);
    current = this;
}

KestrixSdk::~KestrixSdk() {
    runtime_.Loop().RemoveSystem(*this);
    // If a newer SDK has taken over, its pointer is left alone.
    if (current == this) current = nullptr;
    // The screens on this canvas hold handlers that capture this, so the canvas must not outlive
    // the SDK.
    if (canvas_) runtime_.DestroyImmediate(*canvas_);
}

KestrixSdk* KestrixSdk::Current() {
    return current;
}

void KestrixSdk::SetDataDirectory(const std::filesystem::path& directory) {
    analytics_.SetDirectory(directory);
    // An empty directory turns off the analytics file but leaves the preferences store as it was.
    if (!directory.empty()) state_->Open(directory / kStateFolder);
}

float KestrixSdk::Now() const {
    return engine::Time::UnscaledTime();
}

// Advertising.

bool KestrixSdk::IsRewardedVideoAvailable() const {
    return rewardedAvailable_ && !advert_;
}

void KestrixSdk::ShowRewardedVideo(RewardCompletion onComplete, const std::string& rewardedType) {
    // Refusals are answered with false through Later, so the caller's callback does not run inside
    // its own request. The by-reference captures hold because refuse is used only during this
    // call.
    auto refuse = [this, &onComplete, &rewardedType](const std::string& why) {
        engine::Log::Info(kOwner, "rewarded video '" + rewardedType + "' not shown: " + why);
        Track({{"event", "RewardedVideoFailed"}, {"rewardedType", rewardedType}, {"reason", why}});
        Later([onComplete = std::move(onComplete)] {
            if (onComplete) onComplete(false);
        });
    };
    // Both are tested because an advert whose object has vanished stays pending until the next
    // BeginFrame.
    if (advert_ || pendingAdvert_) return refuse("another advert is showing");
    if (!rewardedAvailable_) return refuse("no rewarded video available");
    if (rewardedOutcome_ == RewardedOutcome::Fail) return refuse("the video failed to load");
    StartAdvert({PlaceholderAdvert::Kind::RewardedVideo, rewardedType, std::move(onComplete), {}},
                rewardedSeconds_, "Rewarded video");
    // CloseEarly starts the advert before closing it, so a started event is tracked; Fail is
    // refused before StartAdvert.
    if (rewardedOutcome_ == RewardedOutcome::CloseEarly) CloseAdvert();
}

void KestrixSdk::ShowInterstitial(Completion onComplete, bool ignoreConditions,
                                  const std::string& interstitialType) {
    std::optional<std::string> refusal;
    if (advert_ || pendingAdvert_) {
        refusal = "another advert is showing";
    } else if (!interstitialAvailable_) {
        refusal = "no interstitial available";
    } else if (!ignoreConditions) {
        // Pacing is consulted only when an advert could otherwise show and the caller did not ask
        // to ignore the conditions.
        refusal = pacing_.Refusal(Now());
    }
    if (refusal) {
        engine::Log::Info(kOwner, "interstitial not shown: " + *refusal);
        // The completion means that the flow is over, not that an advert was seen, so a refusal
        // queues it too.
        Later(std::move(onComplete));
        return;
    }
    StartAdvert({PlaceholderAdvert::Kind::Interstitial, interstitialType, {}, std::move(onComplete)},
                interstitialSeconds_, "Advert");
}

void KestrixSdk::SetInterstitialAdsDisplayConditions(float startUpDelay, float timeBetweenAds,
                                                     int gamesBetweenAds, float delayAfterRewardedVideo) {
    pacing_.SetConditions({startUpDelay, timeBetweenAds, gamesBetweenAds, delayAfterRewardedVideo});
}

void KestrixSdk::StartAdvert(PendingAdvert pending, float seconds, const std::string& title) {
    const bool rewarded = pending.kind == PlaceholderAdvert::Kind::RewardedVideo;
    Track({{"event", rewarded ? "RewardedVideoStarted" : "InterstitialStarted"}, {"tag", pending.tag}});
    engine::Transform* canvas = Canvas();
    // Stored before the canvas check, because AdvertFinished does nothing without a pending advert
    // and the caller would wait forever.
    pendingAdvert_ = std::move(pending);
    if (!canvas) {
        // Nowhere to draw: the flow still ends, as a failed load would.
        AdvertFinished(false);
        return;
    }
    PlaceholderAdvert& advert = SdkScreens::BuildAdvert(*canvas, pendingAdvert_->kind, seconds, title);
    advert.Finished.Subscribe([this](bool ranToEnd) { AdvertFinished(ranToEnd); });
    advert_ = &advert;
}

void KestrixSdk::CloseAdvert() {
    if (PlaceholderAdvert* advert = advert_.Get()) advert->Close();
}

void KestrixSdk::AdvertFinished(bool ranToEnd) {
    // Makes finishing a one-time step: a second report for the same advert finds nothing pending.
    if (!pendingAdvert_) return;
    // Taken out of the member before the object is destroyed, so the callback survives and
    // anything raised by the destruction is ignored.
    PendingAdvert finished = std::move(*pendingAdvert_);
    pendingAdvert_.reset();
    if (PlaceholderAdvert* advert = advert_.Get()) runtime_.Destroy(advert->gameObject());
    advert_.Reset();
    if (finished.kind == PlaceholderAdvert::Kind::RewardedVideo) {
        // A rewarded video counts for pacing even when closed early or not drawn, while an
        // interstitial counts only if it ran to its end.
        pacing_.RewardedVideoShown(Now());
        Track({{"event", "RewardedVideoFinished"}, {"rewardedType", finished.tag}, {"watched", ranToEnd}});
        // The callback is moved into the closure together with its result, as the queue takes only
        // functions without arguments.
        Later([onComplete = std::move(finished.onRewarded), ranToEnd] {
            if (onComplete) onComplete(ranToEnd);
        });
        return;
    }
    if (ranToEnd) {
        pacing_.InterstitialShown(Now());
        ++interstitialsShown_;
    }
    Track({{"event", "InterstitialFinished"}, {"interstitialType", finished.tag}, {"shown", ranToEnd}});
    Later(std::move(finished.onInterstitial));
}

// Banner and cross-promotion.

void KestrixSdk::ShowBanner(Completion onShown) {
    // The wish is kept apart from the object, so SyncOverlays can rebuild the banner after a scene
    // change or once there is a canvas.
    bannerWanted_ = true;
    BuildBanner();
    if (banner_) Later(std::move(onShown));
}

void KestrixSdk::HideBanner() {
    bannerWanted_ = false;
    DestroyIfAlive(runtime_, banner_);
}

void KestrixSdk::ShowCrossPromo(Completion onShown, Completion onClicked) {
    crossPromoWanted_ = true;
    // Replaced even when the promotion is already on screen; the button reads the member at click
    // time, so the new callback takes effect without a rebuild.
    onCrossPromoClicked_ = std::move(onClicked);
    BuildCrossPromo();
    if (crossPromo_) Later(std::move(onShown));
}

void KestrixSdk::HideCrossPromo() {
    crossPromoWanted_ = false;
    // Dropped with the promotion, so that a later click cannot reach a caller who has hidden it.
    onCrossPromoClicked_ = nullptr;
    DestroyIfAlive(runtime_, crossPromo_);
}

void KestrixSdk::BuildBanner() {
    if (banner_ || !bannerWanted_) return;
    if (engine::Transform* canvas = Canvas()) banner_ = &SdkScreens::BuildBanner(*canvas);
}

void KestrixSdk::BuildCrossPromo() {
    if (crossPromo_ || !crossPromoWanted_) return;
    engine::Transform* canvas = Canvas();
    if (!canvas) return;
    engine::Button* play = nullptr;
    crossPromo_ = &SdkScreens::BuildCrossPromo(*canvas, play);
    play->Click.Subscribe([this] {
        Track({{"event", "CrossPromoClicked"}});
        if (onCrossPromoClicked_) onCrossPromoClicked_();
    });
}

// Consent.

std::optional<bool> KestrixSdk::ConsentAnswer() const {
    // Three states: no stored key means not asked yet, which callers must tell apart from a stored
    // 0, a refusal.
    if (!state_->HasKey(kConsentKey)) return std::nullopt;
    return state_->GetInt(kConsentKey) != 0;
}

void KestrixSdk::ShowGDPRBanner() {
    // The banner asks only while there is no answer; the settings open the prompt regardless, so
    // an answer can be changed.
    if (ConsentAnswer()) return;
    ShowConsentPrompt({});
}

void KestrixSdk::ShowGDPRSettings(Completion onClosed) {
    ShowConsentPrompt(std::move(onClosed));
}

void KestrixSdk::ShowConsentPrompt(Completion onClosed) {
    // Stored before the early returns. If no prompt can be built, the next BeginFrame finds the
    // callback without a prompt and queues it.
    onConsentClosed_ = std::move(onClosed);
    if (consentPrompt_) return;
    engine::Transform* canvas = Canvas();
    if (!canvas) return;
    ConsentPrompt& prompt = SdkScreens::BuildConsentPrompt(*canvas, ConsentAnswer());
    prompt.Answered.Subscribe([this](bool granted) { ConsentAnswered(granted); });
    consentPrompt_ = &prompt;
}

void KestrixSdk::ConsentAnswered(bool granted) {
    state_->SetInt(kConsentKey, granted ? 1 : 0);
    state_->Save();
    // Uses Record and not Track: the answer is already stored, so Track would drop the event that
    // reports a refusal.
    Record({{"event", "ConsentAnswered"}, {"granted", granted}});
    if (ConsentPrompt* prompt = consentPrompt_.Get()) runtime_.Destroy(prompt->gameObject());
    consentPrompt_.Reset();
    // Emptying the member while queuing keeps BeginFrame from queuing the same callback again.
    Later(std::exchange(onConsentClosed_, nullptr));
}

// Cohort.

void KestrixSdk::ShowCohortDebugMenu() {
    // An open menu is left as it is, so repeated requests do not stack menus.
    if (cohortMenu_) return;
    engine::Transform* canvas = Canvas();
    if (!canvas) return;
    engine::Button* close = nullptr;
    cohortMenu_ = &SdkScreens::BuildCohortMenu(*canvas, cohort_, close);
    close->Click.Subscribe([this] { DestroyIfAlive(runtime_, cohortMenu_); });
}

// Analytics.

void KestrixSdk::OnGameStarted(const std::string& levelName) {
    Track({{"event", "GameStarted"}, {"levelName", levelName}});
}

void KestrixSdk::OnGameFinished(bool levelComplete, int score, const std::string& levelName,
                                const nlohmann::json& eventProperties) {
    // Counted outside Track, so the games of a player who declined still advance the interstitial
    // pacing.
    pacing_.GameFinished();
    nlohmann::json event{{"event", "GameFinished"},
                         {"levelName", levelName},
                         {"levelComplete", levelComplete},
                         {"score", score}};
    // A null value means no properties were given, and the key is then left out instead of written
    // as null.
    if (!eventProperties.is_null()) event["properties"] = eventProperties;
    Track(std::move(event));
}

void KestrixSdk::TrackCustomEvent(const std::string& eventName, const nlohmann::json& eventProperties,
                                  const std::string& type,
                                  const std::vector<std::string>& analyticsProviders) {
    nlohmann::json event{{"event", "CustomEvent"}, {"eventName", eventName}};
    if (!eventProperties.is_null()) event["properties"] = eventProperties;
    if (!type.empty()) event["type"] = type;
    if (!analyticsProviders.empty()) event["providers"] = analyticsProviders;
    Track(std::move(event));
}

// A player who declined is not tracked: his analytics go nowhere, not even into memory.
void KestrixSdk::Track(nlohmann::json event) {
    // An unanswered question is an empty optional, which does not equal false, so events are
    // recorded until the player declines.
    if (ConsentAnswer() == false) return;
    Record(std::move(event));
}

void KestrixSdk::Record(nlohmann::json event) {
    // Seconds since this SDK was constructed, on the unscaled clock, so slow motion does not
    // distort them.
    event["time"] = Now() - startTime_;
    event["cohort"] = cohort_;
    analytics_.Append(event);
}

// Controls.

void KestrixSdk::SetAdvertSeconds(float rewardedVideo, float interstitial) {
    // Read when an advert starts; one already showing keeps the length it was built with.
    rewardedSeconds_ = rewardedVideo;
    interstitialSeconds_ = interstitial;
}

// Frame.

void KestrixSdk::BeginFrame() {
    // An advert whose object went away with its scene still ends its flow.
    if (pendingAdvert_ && !advert_) AdvertFinished(false);
    // The prompt went away with its scene or was never built, so the waiting caller is released
    // without an answer.
    if (onConsentClosed_ && !consentPrompt_) Later(std::exchange(onConsentClosed_, nullptr));
    SyncOverlays();
    // Runs last, so completions queued by the checks above are delivered in this same frame.
    RunDeferred();
}

void KestrixSdk::SyncOverlays() {
    BuildBanner();
    BuildCrossPromo();
}

void KestrixSdk::Later(Completion callback) {
    // Empty callbacks are filtered out here, which lets RunDeferred call each entry without a
    // check.
    if (callback) deferred_.push_back(std::move(callback));
}

// Swapping the queue out first also keeps the loop valid, since a callback may add to deferred_
// while it runs.
void KestrixSdk::RunDeferred() {
    // Callbacks queued while these run wait for the next frame.
    std::vector<Completion> due = std::exchange(deferred_, {});
    for (Completion& callback : due) callback();
}

// Builds the canvas on first use in the active scene. When that scene takes it away, the reference
// empties and the next call builds another. Returns null without an active scene, so callers must
// check.
engine::Transform* KestrixSdk::Canvas() {
    if (canvas_) return &canvas_->transform();
    engine::Scene* scene = runtime_.Scenes().GetActiveScene();
    if (!scene) {
        engine::Log::Warning(kOwner, "no active scene to draw the SDK's screens in");
        return nullptr;
    }
    canvas_ = &SdkScreens::BuildCanvas(*scene);
    return &canvas_->transform();
}

}  // namespace game
