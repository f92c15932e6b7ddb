/*
 * Turns the level's points into a 0 to 1 meter and combines it with the level number and the
 * player's cohort to decide on the bonus. Play does not check IsPlayable itself, so the caller has
 * to ask first. Inject must have run before any other method, since none of them tests its
 * pointers.
 */
#include "game/interactables/BonusController.h"

#include <algorithm>

#include "engine/di/Injector.h"
#include "game/interactables/BonusSequenceView.h"
#include "game/level/LevelController.h"
#include "game/publisher/AbTestController.h"
#include "game/publisher/AbstractProgressionHandler.h"
#include "game/shared/Settings.h"

namespace game {

void BonusController::Inject(engine::Injector& in) {
    levelController = &in.Resolve<LevelController>();
    settings = &in.Resolve<Settings>();
    abTestController = &in.Resolve<AbTestController>();
    bonusSequenceView = &in.Resolve<BonusSequenceView>();
    abstractProgressionHandler = &in.Resolve<AbstractProgressionHandler>();
}

float BonusController::Value() const {
    const float points = static_cast<float>(levelController->TotalPointsAttained());
    const float maximum = static_cast<float>(levelController->MaximumAttainablePoints());
    // A level that gives no points (or never said how many) has an empty meter.
    if (maximum <= 0.f) return 0.f;
    // 30 of 40 points give 0.75; 50 of 40 would give 1.25 and are held at 1.
    return std::clamp(points / maximum, 0.f, 1.f);
}

bool BonusController::IsEnabled() const {
    return !abTestController->AbTestData().NoBonusEndGame() &&
           levelController->LevelProgression() >= settings->bonusEnabledFromLevel;
}

bool BonusController::IsPlayable() const {
    // The minimum is inclusive: a meter exactly at minimumPercentage is enough.
    return Value() >= settings->feverSettings.minimumPercentage && IsEnabled();
}

engine::Promise<> BonusController::Play() {
    abstractProgressionHandler->OnDesignEvent(kBonusPlayedEvent);
    return bonusSequenceView->Play();
}

}  // namespace game
