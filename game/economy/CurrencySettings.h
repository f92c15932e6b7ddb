#pragma once

#include "engine/scene/Prefab.h"

namespace engine {
class TypeRegistry;
}

namespace game {

// The coin animations' tuning, authored in content/settings/CurrencySettings.json:
// the flight of an earned coin to its counter and the coin picture that flies.
// (The price and effect of the power upgrades are game settings.)
struct CurrencySettings {
    // Flying coin, seconds: turning upright, growing (and then holding as long),
    // flying to the counter.
    float rotateOutDuration = 0.5f;
    float scaleDuration = 0.3f;
    float moveDuration = 0.5f;
    // The flying coin's picture: a UI image template.
    engine::Prefab currencyUiPrefab;

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
