#pragma once

#include <string_view>

#include "game/widgets/AbstractCurrencyEarnView.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The game's flying coins: the coin picture is the currency settings' currencyUiPrefab.
class CurrencyEarnView : public AbstractCurrencyEarnView {
  public:
    static void Register(engine::TypeRegistry& types);

  protected:
    const engine::Prefab& CoinPrefab() const override;
};

}  // namespace game
