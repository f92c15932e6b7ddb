/*
 * Registers the economy's settings record and its two components in one call, so callers need not
 * know them.
 */
#include "game/economy/EconomyTypes.h"

#include "game/economy/CurrencyController.h"
#include "game/economy/CurrencySettings.h"
#include "game/economy/UpgradeController.h"

namespace game {

void RegisterEconomyTypes(engine::TypeRegistry& types) {
    CurrencySettings::Register(types);
    CurrencyController::Register(types);
    UpgradeController::Register(types);
}

}  // namespace game
