#pragma once

#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/widgets/ICoinTarget.h"

namespace game {

class BonusCurrencyView;

// Where the bonus sequence's coins fly: the bonus-earn screen's counter.
class BonusCoinTarget : public engine::Component, public engine::Injectable, public ICoinTarget {
  public:
    void Inject(engine::Injector& injector) override;

    engine::Transform& TargetTransform() const override { return transform(); }
    ICurrencyReceivable& CurrencyReceiver() const override;

    static void Register(engine::TypeRegistry& types);

  private:
    BonusCurrencyView* bonusCurrencyView = nullptr;
};

}  // namespace game
