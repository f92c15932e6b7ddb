#include "game/screens/LevelWinScreenController.h"

#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/flow/ContinueSignal.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/level/LevelController.h"
#include "game/widgets/CurrencyCounterScreenElementController.h"

namespace game {

void LevelWinScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    signalBus = &in.Resolve<engine::SignalBus>();
    levelManagementController = &in.Resolve<AbstractLevelManagementController>();
    diContainer = &in.GetContainer();
}

void LevelWinScreenController::Start() {
    if (nextButton) nextButton->Click.Subscribe([this] { OnNextClicked(); });
}

void LevelWinScreenController::OnNextClicked() {
    signalBus->Fire(ContinueSignal{});
}

bool LevelWinScreenController::ShowEarnedText() const {
    return currencyCounterScreenElementController && currencyCounterScreenElementController->IsActive();
}

void LevelWinScreenController::SetShowEarnedText(bool value) {
    if (currencyCounterScreenElementController) currencyCounterScreenElementController->SetIsActive(value);
}

engine::Promise<> LevelWinScreenController::OnPreToggle(bool toggle, bool instantly) {
    if (!toggle) return ScreenController::OnPreToggle(toggle, instantly);
    wasRvSuccesfullyUsed = false;
    if (auto* localization = engine::Localization::Current()) {
        // The counters already count the next level.
        localization->SetToken("LEVEL", levelManagementController->LevelProgression() - 1);
        if (title) title->SetText(localization->Translate("WinScreen/Title"));
    }
    if (auto* level = diContainer->TryResolve<LevelController>();
        level && currencyCounterScreenElementController) {
        currencyCounterScreenElementController->SetAmount(level->CurrencyAwarded());
    }
    return ScreenController::OnPreToggle(toggle, instantly);
}

}  // namespace game
