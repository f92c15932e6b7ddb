/*
 * Brings the coin counter back to a known start for a new showing and later slides it to an
 * authored point. The start is the anchored position read at injection; a show restores it and
 * sets the amount to 0 before the base class takes over. A counter that is missing is tolerated:
 * the reset is skipped and the move resolves at once.
 */
#include "game/screens/BonusEarnScreenController.h"

#include "engine/async/Ease.h"
#include "engine/async/Tweens.h"
#include "engine/di/Injector.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/input/InputFilterController.h"
#include "game/screens/UiTweens.h"
#include "game/widgets/BonusCurrencyView.h"

namespace game {

void BonusEarnScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    // This lookup precedes the position read because CounterRect goes through bonusCurrencyView.
    if (!bonusCurrencyView) bonusCurrencyView = in.TryResolve<BonusCurrencyView>();
    if (engine::RectTransform* rect = CounterRect()) defaultPosition = rect->AnchoredPosition();
}

engine::RectTransform* BonusEarnScreenController::CounterRect() const {
    return bonusCurrencyView ? bonusCurrencyView->GetComponent<engine::RectTransform>() : nullptr;
}

engine::Promise<> BonusEarnScreenController::OnPreToggle(bool toggle, bool instantly) {
    if (toggle && bonusCurrencyView) {
        bonusCurrencyView->SetAmount(0);
        // Undoes an earlier AnimateCurrencyToMiddle, which leaves the counter at the target point.
        if (engine::RectTransform* rect = CounterRect()) rect->SetAnchoredPosition(defaultPosition);
    }
    return ScreenController::OnPreToggle(toggle, instantly);
}

engine::Promise<> BonusEarnScreenController::ShowBonusScreen() {
    return Toggle(true, false, 1.f);
}

InputFilterController* BonusEarnScreenController::TapSurface() const {
    return gameObject().GetComponentInChildren<InputFilterController>(true);
}

engine::Promise<> BonusEarnScreenController::AnimateCurrencyToMiddle() {
    engine::RectTransform* rect = CounterRect();
    // A missing counter or target counts as a finished move, so a caller that waits for it carries
    // on.
    if (!rect || !bonusTargetPosition) return engine::Promise<>::Resolved();
    return engine::Tweens::GetPromise(
        UiTweens::AnchorPos(*rect, bonusTargetPosition->AnchoredPosition(), kToMiddleDuration)
            .SetEase(engine::Ease::OutBack));
}

void BonusEarnScreenController::Register(engine::TypeRegistry& types) {
    auto type = types.Component<BonusEarnScreenController>("BonusEarnScreenController");
    RegisterFields(type)
        .Field("bonusCurrencyView", &BonusEarnScreenController::bonusCurrencyView)
        .Field("bonusTargetPosition", &BonusEarnScreenController::bonusTargetPosition);
}

}  // namespace game
