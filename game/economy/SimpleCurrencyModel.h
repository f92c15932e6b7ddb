#pragma once

#include "game/economy/ICurrency.h"

namespace game {

class ICoinTarget;

// A plain amount of coins for a coin target, stamped with the target's
// counter as it is now.
class SimpleCurrencyModel : public ICurrency {
  public:
    SimpleCurrencyModel(int value, const ICoinTarget& target);

    int Value() const override { return value; }
    void SetValue(int v) { value = v; }
    int CurrencyCreationStamp() const override { return currencyCreationStamp; }
    void SetCurrencyCreationStamp(int stamp) { currencyCreationStamp = stamp; }

  private:
    int value;
    int currencyCreationStamp;
};

}  // namespace game
