/*
 * Registers the fever tuning as a record.
 */
#include "game/shared/FeverSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void FeverSettings::Register(engine::TypeRegistry& types) {
    // The strings are the names content is matched against, capitals included, so changing one
    // stops existing records from setting that field.
    types.Record<FeverSettings>("FeverSettings")
        .Field("FeverMaxDuration", &FeverSettings::FeverMaxDuration)
        .Field("FeverPunchIntervalMin", &FeverSettings::FeverPunchIntervalMin)
        .Field("FeverPunchIntervalMax", &FeverSettings::FeverPunchIntervalMax)
        .Field("CurrencyPerPunch", &FeverSettings::CurrencyPerPunch)
        .Field("minimumPercentage", &FeverSettings::minimumPercentage);
}

}  // namespace game
