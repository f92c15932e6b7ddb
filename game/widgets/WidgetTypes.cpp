#include "game/widgets/WidgetTypes.h"

#include "game/widgets/BonusCoinTarget.h"
#include "game/widgets/BonusCurrencyView.h"
#include "game/widgets/CurrencyCounterScreenElementController.h"
#include "game/widgets/CurrencyCounterView.h"
#include "game/widgets/CurrencyEarnView.h"
#include "game/widgets/CurrencyRvButton.h"
#include "game/widgets/CurrencyView.h"
#include "game/widgets/DefaultCoinTarget.h"

namespace game {

void RegisterWidgetTypes(engine::TypeRegistry& types) {
    CurrencyView::Register(types);
    BonusCurrencyView::Register(types);
    CurrencyCounterView::Register(types);
    DefaultCoinTarget::Register(types);
    BonusCoinTarget::Register(types);
    CurrencyEarnView::Register(types);
    CurrencyCounterScreenElementController::Register(types);
    CurrencyRvButton::Register(types);
}

}  // namespace game
