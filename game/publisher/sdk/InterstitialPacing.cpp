/*
 * Decides whether an interstitial may show by testing the rules in turn and returning the first
 * broken one as text.
 */
#include "game/publisher/sdk/InterstitialPacing.h"

#include <cstdio>

namespace game {

namespace {

std::string Shortfall(const char* what, float have, float need) {
    // A longer message would be cut off at the buffer's size, not written past it.
    char text[160];
    std::snprintf(text, sizeof text, "%.1f s since %s, %.1f s required", have, what, need);
    return text;
}

}  // namespace

void InterstitialPacing::InterstitialShown(float now) {
    lastInterstitial_ = now;
    gamesSinceInterstitial_ = 0;
}

std::optional<std::string> InterstitialPacing::Refusal(float now) const {
    const float sinceStart = now - startTime_;
    if (sinceStart < conditions_.startUpDelay)
        return Shortfall("start", sinceStart, conditions_.startUpDelay);
    // Skipped until a first interstitial has shown. With one at 100 s and a gap of 30 s, 120 s is
    // refused and 130 s passes.
    if (lastInterstitial_ && now - *lastInterstitial_ < conditions_.timeBetweenAds) {
        return Shortfall("the last interstitial", now - *lastInterstitial_, conditions_.timeBetweenAds);
    }
    // The count starts at zero, so the first interstitial needs this many finished games as well.
    if (gamesSinceInterstitial_ < conditions_.gamesBetweenAds) {
        return std::to_string(gamesSinceInterstitial_) + " games since the last interstitial, " +
               std::to_string(conditions_.gamesBetweenAds) + " required";
    }
    // Zero still counts as a rule here, though one that is met at once; only a negative delay
    // switches it off.
    if (conditions_.delayAfterRewardedVideo >= 0.f && lastRewardedVideo_ &&
        now - *lastRewardedVideo_ < conditions_.delayAfterRewardedVideo) {
        return Shortfall("the last rewarded video", now - *lastRewardedVideo_,
                         conditions_.delayAfterRewardedVideo);
    }
    return std::nullopt;
}

}  // namespace game
