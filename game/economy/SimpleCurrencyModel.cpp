/*
 * Copies the counter's stamp once, at construction, so a later reset of the counter leaves this
 * one behind.
 */
#include "game/economy/SimpleCurrencyModel.h"

#include "game/economy/ICoinTarget.h"
#include "game/economy/ICurrencyReceivable.h"

namespace game {

SimpleCurrencyModel::SimpleCurrencyModel(int value, const ICoinTarget& target)
    : value(value), currencyCreationStamp(target.CurrencyReceiver().CurrencyCreationStamp()) {}

}  // namespace game
