#include "game/widgets/BonusCoinTarget.h"

#include <stdexcept>

#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "game/widgets/BonusCurrencyView.h"

namespace game {

void BonusCoinTarget::Inject(engine::Injector& injector) {
    bonusCurrencyView = &injector.Resolve<BonusCurrencyView>();
}

ICurrencyReceivable& BonusCoinTarget::CurrencyReceiver() const {
    if (!bonusCurrencyView) {
        throw std::logic_error("coin target '" + gameObject().Name() + "' has no BonusCurrencyView");
    }
    return *bonusCurrencyView;
}

void BonusCoinTarget::Register(engine::TypeRegistry& types) {
    types.Component<BonusCoinTarget>("BonusCoinTarget");
}

}  // namespace game
