#pragma once

#include "game/economy/IBalanceCounter.h"
#include "game/economy/ICurrencyReceivable.h"
#include "game/widgets/AbstractCurrencyCounterView.h"

namespace game {

// A currency counter that flying coins are counted into. Setting its amount
// starts a new stamp: coins made before that are ignored when they arrive,
// since the set amount already counts them.
class AbstractCurrencyView : public AbstractCurrencyCounterView,
                             public ICurrencyReceivable,
                             public IBalanceCounter {
  public:
    void SetAmount(int value) override;

    int CurrencyCreationStamp() const override { return currencyCreationStamp; }
    // Counts the coin's value up, unless it is older than the last SetAmount.
    void Receive(const ICurrency& currency) override;

  private:
    int currencyCreationStamp = 0;
};

}  // namespace game
