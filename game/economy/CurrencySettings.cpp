/*
 * Maps the flying coin's durations and its picture to content keys spelled like the members; a key
 * changed here must change in the content too.
 */
#include "game/economy/CurrencySettings.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void CurrencySettings::Register(engine::TypeRegistry& types) {
    types.Record<CurrencySettings>("CurrencySettings")
        .Field("rotateOutDuration", &CurrencySettings::rotateOutDuration)
        .Field("scaleDuration", &CurrencySettings::scaleDuration)
        .Field("moveDuration", &CurrencySettings::moveDuration)
        .Field("currencyUiPrefab", &CurrencySettings::currencyUiPrefab);
}

}  // namespace game
