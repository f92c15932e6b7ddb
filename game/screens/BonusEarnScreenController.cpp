#include "game/screens/BonusEarnScreenController.h"

#include "engine/async/Ease.h"
#include "engine/ui/RectTransform.h"
#include "game/helpers/Tweens.h"
#include "game/screens/UiTweens.h"

namespace game {

void BonusEarnScreenController::OnCreate() {
    ScreenController::OnCreate();
    if (bonusCurrencyView) defaultPosition = bonusCurrencyView->AnchoredPosition();
}

engine::Promise<> BonusEarnScreenController::OnPreToggle(bool toggle, bool instantly) {
    if (toggle && bonusCurrencyView) bonusCurrencyView->SetAnchoredPosition(defaultPosition);
    return ScreenController::OnPreToggle(toggle, instantly);
}

engine::Promise<> BonusEarnScreenController::AnimateCurrencyToMiddle() {
    if (!bonusCurrencyView || !bonusTargetPosition) return engine::Promise<>::Resolved();
    return Tweens::GetPromise(
        UiTweens::AnchorPos(*bonusCurrencyView, bonusTargetPosition->AnchoredPosition(), kToMiddleDuration)
            .SetEase(engine::Ease::OutBack));
}

}  // namespace game
