#pragma once

#include <optional>
#include <string>

namespace game {

// When interstitials may show, as the game sets it: seconds after start
// before the first, seconds between two, games played between two, and
// seconds after a rewarded video (negative: no such rule).
struct InterstitialConditions {
    float startUpDelay = 0.f;
    float timeBetweenAds = 0.f;
    int gamesBetweenAds = 0;
    float delayAfterRewardedVideo = -1.f;
};

// The SDK simulator's bookkeeping for interstitial pacing: what was shown when
// and how many games were played since, measured on the real (unscaled) clock
// so that slow motion does not stretch the gaps.
class InterstitialPacing {
  public:
    explicit InterstitialPacing(float startTime = 0.f) : startTime_(startTime) {}

    const InterstitialConditions& Conditions() const { return conditions_; }
    void SetConditions(const InterstitialConditions& conditions) { conditions_ = conditions; }

    // A finished game (won or lost) counts towards gamesBetweenAds.
    void GameFinished() { ++gamesSinceInterstitial_; }
    void InterstitialShown(float now);
    void RewardedVideoShown(float now) { lastRewardedVideo_ = now; }

    // Why an interstitial may not show at `now`, or nothing when it may.
    std::optional<std::string> Refusal(float now) const;
    bool CanShow(float now) const { return !Refusal(now); }

    int GamesSinceInterstitial() const { return gamesSinceInterstitial_; }

  private:
    InterstitialConditions conditions_;
    float startTime_;
    std::optional<float> lastInterstitial_;
    std::optional<float> lastRewardedVideo_;
    int gamesSinceInterstitial_ = 0;
};

}  // namespace game
