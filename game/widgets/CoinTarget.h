#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/di/Injector.h"
#include "engine/di/TypeNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/economy/ICoinTarget.h"

namespace game {

// Where flying coins go: this object's place on the UI, counted by the `Counter` the scene's
// container holds (the currency bar's view, or the bonus-earn screen's).
template <typename Counter>
class CoinTarget : public engine::Component, public engine::Injectable, public ICoinTarget {
  public:
    void Inject(engine::Injector& injector) override { counter = &injector.Resolve<Counter>(); }

    engine::Transform& TargetTransform() const override { return transform(); }
    ICurrencyReceivable& CurrencyReceiver() const override {
        if (!counter)
            throw std::logic_error("coin target '" + gameObject().Name() + "' has no " +
                                   engine::TypeNames::Short<Counter>());
        return *counter;
    }

  private:
    Counter* counter = nullptr;
};

}  // namespace game
