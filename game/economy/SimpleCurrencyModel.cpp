#include "game/economy/SimpleCurrencyModel.h"

#include "game/widgets/ICoinTarget.h"
#include "game/widgets/ICurrencyReceivable.h"

namespace game {

SimpleCurrencyModel::SimpleCurrencyModel(int value, const ICoinTarget& target)
    : value(value), currencyCreationStamp(target.CurrencyReceiver().CurrencyCreationStamp()) {}

}  // namespace game
