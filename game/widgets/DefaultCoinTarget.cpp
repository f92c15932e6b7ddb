#include "game/widgets/DefaultCoinTarget.h"

#include <stdexcept>

#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "game/widgets/CurrencyView.h"

namespace game {

void DefaultCoinTarget::Inject(engine::Injector& injector) {
    currencyView = &injector.Resolve<CurrencyView>();
}

ICurrencyReceivable& DefaultCoinTarget::CurrencyReceiver() const {
    if (!currencyView)
        throw std::logic_error("coin target '" + gameObject().Name() + "' has no CurrencyView");
    return *currencyView;
}

void DefaultCoinTarget::Register(engine::TypeRegistry& types) {
    types.Component<DefaultCoinTarget>("DefaultCoinTarget");
}

}  // namespace game
