/*
 * Decides whether a won level offers a rewarded video and draws the multiplier with its matching
 * caption key.
 */
#include "game/screens/LevelWinRvController.h"

#include "engine/core/Random.h"
#include "game/interactables/BonusSequenceView.h"
#include "game/level/LevelController.h"
#include "game/publisher/KestrixMediator.h"

namespace game {

namespace {

constexpr int kOfferEveryLevels = 4;

}  // namespace

LevelWinRvController::LevelWinRvController(const KestrixMediator& mediator) : kestrixMediator(&mediator) {}

bool LevelWinRvController::ShowRvForLevel(const LevelController& level) const {
    return ShowRvForLevel(level.LevelProgression(), level.GetBonusSequenceView().WasPlayed());
}

// Video availability is checked first and overrules both other conditions. With a video ready,
// level 8 offers one (8 % 4 is 0), while level 9 does so just after a played bonus.
bool LevelWinRvController::ShowRvForLevel(int levelProgression, bool bonusPlayed) const {
    if (!kestrixMediator->IsRvAvailable()) return false;
    return levelProgression % kOfferEveryLevels == 0 || bonusPlayed;
}

std::pair<int, std::string> LevelWinRvController::GetRV() const {
    const int multiplier = engine::Random::Range(2, 4);
    return {multiplier, multiplier == 3 ? "WinScreen/Triple" : "WinScreen/Double"};
}

}  // namespace game
