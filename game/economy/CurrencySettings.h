#pragma once

#include "engine/scene/Prefab.h"
#include "game/helpers/ScaledAnimationCurve.h"

namespace engine {
class TypeRegistry;
}

namespace game {

// The economy's tuning, authored in content/settings/CurrencySettings.json:
// the flight of an earned coin to its counter, the coin picture that flies, and
// the price and effect of the power upgrades.
struct CurrencySettings {
    // Flying coin, seconds: turning upright, growing (and then holding as long),
    // flying to the counter.
    float rotateOutDuration = 0.5f;
    float scaleDuration = 0.3f;
    float moveDuration = 0.5f;
    // The flying coin's picture: a UI image template.
    engine::Prefab currencyUiPrefab;

    // The first upgrade (punch level 1) costs upgradeInitialCost; each further
    // level multiplies the cost by upgradeBase.
    float upgradeInitialCost = 10.f;
    float upgradeBase = 1.25f;
    // Punch force multiplier over the punch level; x is the level at which it
    // reaches its final value.
    ScaledAnimationCurve punchLevelForceCurve;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
