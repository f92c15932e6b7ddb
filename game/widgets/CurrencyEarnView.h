#pragma once

#include <string_view>

#include "engine/scene/TypeRegistry.h"
#include "game/widgets/AbstractCurrencyEarnView.h"

namespace game {

// The game's flying coins: the coin picture is the currency settings' currencyUiPrefab.
class CurrencyEarnView : public AbstractCurrencyEarnView {
  public:
    static void Register(engine::TypeRegistry& types);

  protected:
    const engine::Prefab& CoinPrefab() const override;
};

}  // namespace game
