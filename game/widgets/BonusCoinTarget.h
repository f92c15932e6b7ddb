#pragma once

#include <string_view>

#include "game/widgets/BonusCurrencyView.h"
#include "game/widgets/CoinTarget.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Where the bonus sequence's coins fly: the bonus-earn screen's counter.
class BonusCoinTarget : public CoinTarget<BonusCurrencyView> {
  public:
    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
