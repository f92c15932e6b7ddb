#pragma once

#include <string_view>

#include "game/widgets/AbstractCurrencyCounterView.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The reward counter of the level-win screen. Amount is its target amount:
// setting it counts up to it (SetAmount, from the base, snaps instead).
class CurrencyCounterView : public AbstractCurrencyCounterView {
  public:
    int Amount() const { return TargetAmount(); }

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
