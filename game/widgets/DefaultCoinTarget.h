#pragma once

#include <string_view>

#include "game/widgets/CoinTarget.h"
#include "game/widgets/CurrencyView.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Where earned coins fly by default: this object's place on the currency bar,
// counted by the bar's CurrencyView.
class DefaultCoinTarget : public CoinTarget<CurrencyView> {
  public:
    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
