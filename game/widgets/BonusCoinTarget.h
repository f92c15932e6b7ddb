#pragma once

#include <string_view>

#include "engine/scene/TypeRegistry.h"
#include "game/widgets/BonusCurrencyView.h"
#include "game/widgets/CoinTarget.h"

namespace game {

// Where the bonus sequence's coins fly: the bonus-earn screen's counter.
class BonusCoinTarget : public CoinTarget<BonusCurrencyView> {
  public:
    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
