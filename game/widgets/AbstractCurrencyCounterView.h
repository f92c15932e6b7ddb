#pragma once

#include "engine/scene/Ref.h"
#include "game/widgets/AbstractCounterView.h"

namespace engine {
class Transform;
}

namespace game {

// A counter with a coin icon beside the number that beats with every tick:
// up to twice its size in the first half of the tick and back in the second.
class AbstractCurrencyCounterView : public AbstractCounterView {
  public:
    // The coin icon: authored.
    engine::Ref<engine::Transform> coinImage;

    template <typename T>
    static engine::TypeBuilder<T>& RegisterFields(engine::TypeBuilder<T>& type) {
        return AbstractCounterView::RegisterFields(type).Field(
            "coinImage", static_cast<engine::Ref<engine::Transform> T::*>(&T::coinImage));
    }

  protected:
    std::vector<engine::Promise<>> OnIncrease(float animationDuration) override;
};

}  // namespace game
