#pragma once

#include <string_view>

#include "game/widgets/CurrencyView.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The counter of the bonus-earn screen, which the bonus sequence's coins fly into.
class BonusCurrencyView : public CurrencyView {
  public:
    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
