/*
 * Counts an advert down frame by frame and reports how it ended; the countdown and a close both go
 * through Finish, where a flag lets only the first raise the event.
 */
#include "game/publisher/sdk/PlaceholderAdvert.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

void PlaceholderAdvert::Begin(Kind advertKind, float seconds, engine::Text& countdownLabel,
                              engine::Button* closeButton) {
    kind = advertKind;
    remaining = seconds;
    countdown = &countdownLabel;
    if (closeButton) closeButton->Click.Subscribe([this] { Close(); });
    ShowRemaining();
}

void PlaceholderAdvert::Close() {
    // An advert begun with zero seconds counts as watched even if closed before its first Update.
    Finish(remaining <= 0.f);
}

void PlaceholderAdvert::Update() {
    if (finished) return;
    remaining -= engine::Time::UnscaledDeltaTime();
    ShowRemaining();
    if (remaining <= 0.f) Finish(true);
}

void PlaceholderAdvert::ShowRemaining() {
    if (!countdown) return;
    // Rounds up, so 2.1 seconds left reads 3 and 0 appears only when time is up.
    const int seconds = static_cast<int>(std::ceil(std::max(remaining, 0.f)));
    const std::string what = kind == Kind::RewardedVideo ? "Reward in " : "Advert ends in ";
    countdown->SetText(what + std::to_string(seconds));
}

void PlaceholderAdvert::Finish(bool ranToEnd) {
    if (finished) return;
    // Set before the event, so a handler that calls Close changes nothing.
    finished = true;
    Finished.Invoke(ranToEnd);
}

}  // namespace game
