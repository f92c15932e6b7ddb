#pragma once

#include <string>
#include <string_view>

#include "engine/async/Promise.h"
#include "engine/scene/Component.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class KestrixSdk;

// The game's one door to the publisher's SDK for adverts, consent and the
// cohort: it turns the SDK's completion callbacks into promises, so the game
// flow chains adverts like screen transitions. Without an SDK present it acts
// as the stand-alone stub: no rewarded video, interstitials complete at once,
// an empty cohort, everything else ignored.
class KestrixMediator : public engine::Component {
  public:
    static constexpr const char* kRvNotWatchedMessage = "Kestrix returned false for RV watched";
    // Rewarded-video tags the game uses.
    static constexpr const char* kReviveRvTag = "Revive RV";
    static constexpr const char* kMultiplyCurrencyRvTag = "Multiply Currency RV";

    // Developer switches (authored, off in the shipped game): pretend every
    // rewarded video is closed early, or that none is available.
    bool simulateCancelRvs = false;
    bool simulateNoRvAvailable = false;

    // A rewarded video can be shown now.
    bool IsRvAvailable() const;
    // Resolves when the SDK reports the video watched; rejects with
    // kRvNotWatchedMessage when it was skipped, failed or was not available.
    engine::Promise<> ShowRv(const std::string& tag);
    // Resolves once the interstitial flow is over, whether an advert showed or
    // not (the SDK applies the display conditions); never rejects.
    engine::Promise<> TryShowInterstitialAd();
    // Seconds after start before the first interstitial, seconds between two,
    // games between two.
    void SetInterstitialAdsDisplayConditions(int startUpDelay, int timeBetweenAds, int gamesBetweenAds);
    void ToggleShowBanner(bool toggle);
    void ToggleShowCrossPromo(bool toggle);
    // The consent banner (shown by the SDK only until the player answered).
    void ShowGdprBanner();
    // The consent settings, from the settings panel.
    void ToggleShowGdprSettings();
    std::string GetPlayerCohort() const;
    void ShowAbTestDebugWindow();

    static void Register(engine::TypeRegistry& types);

  private:
    KestrixSdk* Sdk() const;
};

}  // namespace game
