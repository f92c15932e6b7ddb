/*
 * Registers the flying-coin view and supplies its coin prefab, read from the currency settings at
 * every call, not cached.
 */
#include "game/widgets/CurrencyEarnView.h"

#include "engine/scene/TypeRegistry.h"
#include "game/economy/CurrencySettings.h"

namespace game {

const engine::Prefab& CurrencyEarnView::CoinPrefab() const {
    return Settings().currencyUiPrefab;
}

void CurrencyEarnView::Register(engine::TypeRegistry& types) {
    types.Component<CurrencyEarnView>("CurrencyEarnView");
}

}  // namespace game
