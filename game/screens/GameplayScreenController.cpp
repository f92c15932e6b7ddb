#include "game/screens/GameplayScreenController.h"

#include "engine/animation/Animator.h"
#include "engine/di/Injector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/helpers/PromiseTools.h"
#include "game/level/AbstractLevelManagementController.h"

namespace game {

void GameplayScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    levelManagementController = &in.Resolve<AbstractLevelManagementController>();
}

engine::Promise<> GameplayScreenController::OnPreToggle(bool toggle, bool instantly) {
    if (toggle) {
        if (auto* localization = engine::Localization::Current()) {
            localization->SetToken("CURRENT_LEVEL", levelManagementController->LevelProgression());
            if (levelText) levelText->SetText(localization->Translate("Hud/Level"));
        }
    }
    return ScreenController::OnPreToggle(toggle, instantly);
}

void GameplayScreenController::SetFeverProgress(float value) {
    feverTargetValue = value;
    if (feverFillImage) feverFillImage->SetFillAmount(value);
}

engine::Promise<> GameplayScreenController::ShakeFeverBar() {
    if (feverAnimator) feverAnimator->SetTrigger("reject");
    return PromiseTools::Duration(kShakeDuration);
}

}  // namespace game
