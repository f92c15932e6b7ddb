/*
 * Passes the game's advert, consent and cohort requests to whichever KestrixSdk is current. The
 * pointer is looked up on each call and not kept, since the SDK clears it when destroyed. Advert
 * calls hand the SDK a callback that settles a promise.
 */
#include "game/publisher/KestrixMediator.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "game/publisher/sdk/KestrixSdk.h"

namespace game {

KestrixSdk* KestrixMediator::Sdk() const {
    return KestrixSdk::Current();
}

bool KestrixMediator::IsRvAvailable() const {
    // The switch is tested before the SDK, so it also hides videos that the SDK does have.
    if (simulateNoRvAvailable) return false;
    const KestrixSdk* sdk = Sdk();
    return sdk && sdk->IsRewardedVideoAvailable();
}

engine::Promise<> KestrixMediator::ShowRv(const std::string& tag) {
    engine::Log::Info(TypeName(), "show RV with tag '" + tag + "'");
    engine::Promise<> watched;
    // The callback keeps a copy of the promise; settling has to go through state shared with the
    // returned copy, or the caller would never hear of it.
    auto settle = [watched](bool earned) mutable {
        if (earned) {
            watched.Resolve();
        } else {
            watched.Reject(std::runtime_error(kRvNotWatchedMessage));
        }
    };
    KestrixSdk* sdk = Sdk();
    // With simulateCancelRvs, IsRvAvailable can still return true and only the showing fails. On
    // this path the promise is already rejected when the caller receives it; through the SDK it
    // settles in a later frame.
    if (!sdk || simulateNoRvAvailable || simulateCancelRvs) {
        settle(false);
        return watched;
    }
    sdk->ShowRewardedVideo(settle, tag);
    return watched;
}

engine::Promise<> KestrixMediator::TryShowInterstitialAd() {
    engine::Log::Info(TypeName(), "try show interstitial ad");
    engine::Promise<> over;
    KestrixSdk* sdk = Sdk();
    if (!sdk) {
        over.Resolve();
        return over;
    }
    // The false keeps the pacing conditions in force. A refused advert calls the completion too,
    // so the promise resolves either way.
    sdk->ShowInterstitial([over]() mutable { over.Resolve(); }, false);
    return over;
}

void KestrixMediator::SetInterstitialAdsDisplayConditions(int startUpDelay, int timeBetweenAds,
                                                          int gamesBetweenAds) {
    // The SDK's fourth rule (a pause after a rewarded video) is never used by the game.
    if (KestrixSdk* sdk = Sdk()) {
        // A negative last value is what InterstitialPacing::Refusal reads as no rule.
        sdk->SetInterstitialAdsDisplayConditions(static_cast<float>(startUpDelay),
                                                 static_cast<float>(timeBetweenAds), gamesBetweenAds, -1.f);
    }
}

void KestrixMediator::ToggleShowBanner(bool toggle) {
    engine::Log::Info(TypeName(), std::string("Show banner: ") + (toggle ? "True" : "False"));
    KestrixSdk* sdk = Sdk();
    if (!sdk) return;
    if (toggle) {
        sdk->ShowBanner();
    } else {
        sdk->HideBanner();
    }
}

void KestrixMediator::ToggleShowCrossPromo(bool toggle) {
    KestrixSdk* sdk = Sdk();
    if (!sdk) return;
    if (toggle) {
        sdk->ShowCrossPromo();
    } else {
        sdk->HideCrossPromo();
    }
}

void KestrixMediator::ShowGdprBanner() {
    if (KestrixSdk* sdk = Sdk()) sdk->ShowGDPRBanner();
}

void KestrixMediator::ToggleShowGdprSettings() {
    if (KestrixSdk* sdk = Sdk()) sdk->ShowGDPRSettings();
}

std::string KestrixMediator::GetPlayerCohort() const {
    const KestrixSdk* sdk = Sdk();
    // An empty cohort matches no flag name, so AbTestController leaves its cohort flags off.
    return sdk ? sdk->GetPlayerCohort() : std::string{};
}

void KestrixMediator::ShowAbTestDebugWindow() {
    if (KestrixSdk* sdk = Sdk()) sdk->ShowCohortDebugMenu();
}

void KestrixMediator::Register(engine::TypeRegistry& types) {
    types.Component<KestrixMediator>("KestrixMediator")
        .Field("simulateCancelRvs", &KestrixMediator::simulateCancelRvs)
        .Field("simulateNoRvAvailable", &KestrixMediator::simulateNoRvAvailable);
}

}  // namespace game
