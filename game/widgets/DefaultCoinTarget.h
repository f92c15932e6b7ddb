#pragma once

#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/widgets/ICoinTarget.h"

namespace game {

class CurrencyView;

// Where earned coins fly by default: this object's place on the currency bar,
// counted by the bar's CurrencyView.
class DefaultCoinTarget : public engine::Component, public engine::Injectable, public ICoinTarget {
  public:
    void Inject(engine::Injector& injector) override;

    engine::Transform& TargetTransform() const override { return transform(); }
    ICurrencyReceivable& CurrencyReceiver() const override;

    static void Register(engine::TypeRegistry& types);

  private:
    CurrencyView* currencyView = nullptr;
};

}  // namespace game
