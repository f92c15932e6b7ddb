#pragma once

#include <string_view>

#include "engine/scene/Ref.h"
#include "game/widgets/AbstractCurrencyRvButton.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The level-win screen's "multiply your reward" video button: shows the
// multiplier ("x3") and drains its amount in 100 frames.
class CurrencyRvButton : public AbstractCurrencyRvButton {
  public:
    // The multiplier label: authored.
    engine::Ref<engine::Text> multiplier;

    // Shows "x<value>".
    void SetMultiplier(int value) const;

    static void Register(engine::TypeRegistry& types);

  protected:
    float CurrencyReduceInterval() const override { return 0.01f; }
    float CurrencyReduceTotalDuration() const override { return 1.f; }
};

}  // namespace game
