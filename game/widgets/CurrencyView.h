#pragma once

#include <string_view>

#include "game/widgets/AbstractCurrencyView.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The coin counter of the currency bar: shows the player's balance, and the
// coins earned in play fly into it.
class CurrencyView : public AbstractCurrencyView {
  public:
    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
