#pragma once

#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/scene/Ref.h"
#include "game/screens/ScreenElementController.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class CurrencyCounterView;

// The reward line of the level-win screen: shows 0 as it appears, then counts
// up to Amount; its screen goes on to the next element only once the count
// has finished.
class CurrencyCounterScreenElementController : public ScreenElementController, public engine::Injectable {
  public:
    // The counter: authored, else the one bound in the container.
    engine::Ref<CurrencyCounterView> currencyCounterView;

    int Amount() const { return amount; }
    void SetAmount(int value) { amount = value; }
    // While shown: the reward grew (a watched multiply video); count on up to the new amount.
    void CountUpTo(int value);

    void Inject(engine::Injector& injector) override;

    static void Register(engine::TypeRegistry& types);

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;
    engine::Promise<> OnPostToggle(bool toggle, bool instantly) override;

  private:
    CurrencyCounterView& Counter() const;

    int amount = 0;
};

}  // namespace game
