#include "game/screens/WorldWinScreenController.h"

#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/flow/ContinueSignal.h"
#include "game/flow/DataModel.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/worlds/WorldController.h"
#include "game/worlds/WorldStylingModel.h"

namespace game {

void WorldWinScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    signalBus = &in.Resolve<engine::SignalBus>();
    worldController = &in.Resolve<WorldController>();
    dataModel = &in.Resolve<DataModel>();
    levelManagementController = &in.Resolve<AbstractLevelManagementController>();
}

void WorldWinScreenController::Start() {
    if (nextButton) nextButton->Click.Subscribe([this] { OnNextClicked(); });
}

void WorldWinScreenController::SetToCurrent() {
    cachedWorldIndex = dataModel->WorldIndex();
    cachedWorldTitle = worldController->CurrentWorldStyle().title;
}

void WorldWinScreenController::OnNextClicked() {
    signalBus->Fire(ContinueSignal{});
}

engine::Promise<> WorldWinScreenController::OnPreToggle(bool toggle, bool instantly) {
    if (!toggle) return ScreenController::OnPreToggle(toggle, instantly);
    if (auto* localization = engine::Localization::Current()) {
        localization->SetToken("LEVEL", levelManagementController->LevelProgression() - 1);
        if (title) title->SetText(localization->Translate("WinScreen/Title"));
        localization->SetToken("WORLD", localization->Translate("Worlds/" + cachedWorldTitle));
        if (worldText) worldText->SetText(localization->Translate("WorldWinScreen/Title"));
    }
    return ScreenController::OnPreToggle(toggle, instantly);
}

}  // namespace game
