/*
 * Adds arriving currency to the counter's target amount, using a stamp to tell which currency is
 * still to be counted.
 */
#include "game/widgets/AbstractCurrencyView.h"

#include "game/economy/ICurrency.h"

namespace game {

void AbstractCurrencyView::SetAmount(int value) {
    AbstractCurrencyCounterView::SetAmount(value);
    ++currencyCreationStamp;
}

void AbstractCurrencyView::Receive(const ICurrency& currency) {
    // Equal stamps pass: after one SetAmount the stamp is 1, so a coin stamped 0 is dropped and
    // one stamped 1 counts.
    if (currency.CurrencyCreationStamp() < currencyCreationStamp) return;
    SetTargetAmount(TargetAmount() + currency.Value());
}

}  // namespace game
