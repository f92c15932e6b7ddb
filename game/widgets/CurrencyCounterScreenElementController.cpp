/*
 * Counts an amount up from zero when the element appears. OnPreToggle sets the counter to 0, then
 * OnPostToggle aims it at the stored amount and holds back the base class's post-toggle step until
 * the counter has stopped animating. CountUpTo stores the amount for later appearances and also
 * starts counting towards it at once.
 */
#include "game/widgets/CurrencyCounterScreenElementController.h"

#include <stdexcept>

#include "engine/async/PromiseTools.h"
#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/widgets/CurrencyCounterView.h"

namespace game {

void CurrencyCounterScreenElementController::Inject(engine::Injector& injector) {
    // An authored counter takes precedence; the container is asked only when the field is empty.
    if (!currencyCounterView) currencyCounterView = &injector.Resolve<CurrencyCounterView>();
}

CurrencyCounterView& CurrencyCounterScreenElementController::Counter() const {
    if (!currencyCounterView) {
        throw std::runtime_error("'" + gameObject().Name() + "' has no CurrencyCounterView to count with");
    }
    return *currencyCounterView;
}

void CurrencyCounterScreenElementController::CountUpTo(int value) {
    amount = value;
    Counter().SetTargetAmount(value);
}

engine::Promise<> CurrencyCounterScreenElementController::OnPreToggle(bool toggle, bool instantly) {
    if (toggle) Counter().SetAmount(0);
    return ScreenElementController::OnPreToggle(toggle, instantly);
}

engine::Promise<> CurrencyCounterScreenElementController::OnPostToggle(bool toggle, bool instantly) {
    if (!toggle) return ScreenElementController::OnPostToggle(toggle, instantly);
    Counter().SetTargetAmount(amount);
    engine::Ref<CurrencyCounterScreenElementController> self(this);
    engine::Ref<CurrencyCounterView> counter(&Counter());
    // One frame first: the counter starts its first tick in its next update.
    return engine::PromiseTools::WaitFrame(*this)
        .Then([self, counter] {
            // If the controller is gone, the chain is handed a new promise that nothing here
            // resolves, so the base step isn't reached.
            if (!self) return engine::Promise<>();
            // A destroyed counter counts as finished, so the wait can't hang on it.
            return engine::PromiseTools::WaitUntil(*self,
                                                   [counter] { return !counter || !counter->IsAnimating(); });
        })
        .Then([self, toggle, instantly] {
            if (!self) return engine::Promise<>();
            // The qualified name calls the base version directly; a plain virtual call would enter
            // this override again and restart the count.
            return self->ScreenElementController::OnPostToggle(toggle, instantly);
        });
}

void CurrencyCounterScreenElementController::Register(engine::TypeRegistry& types) {
    using Self = CurrencyCounterScreenElementController;
    auto type = types.Component<Self>("CurrencyCounterScreenElementController");
    RegisterFields(type).Field("currencyCounterView", &Self::currencyCounterView);
}

}  // namespace game
