/*
 * Refreshes the main menu before it appears and reports the play click as a PlaySignal. The level
 * number and world progress are brought up to date in OnPreToggle, so they are right from the
 * first visible frame. The cross-promotion is switched on after the menu has come in and off
 * before it starts to leave, so it does not overlap either transition.
 */
#include "game/screens/MainScreenController.h"

#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/publisher/KestrixMediator.h"
#include "game/shared/PlaySignal.h"
#include "game/widgets/WorldProgressView.h"

namespace game {

void MainScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    signalBus = &in.Resolve<engine::SignalBus>();
    kestrixMediator = &in.Resolve<KestrixMediator>();
    levelManagementController = &in.Resolve<AbstractLevelManagementController>();
}

void MainScreenController::Start() {
    if (playButton) playButton->Click.Subscribe([this] { OnPlayClicked(); });
}

void MainScreenController::OnPlayClicked() {
    signalBus->TryFire(PlaySignal{});
}

engine::Promise<> MainScreenController::OnPreToggle(bool toggle, bool instantly) {
    if (!toggle) {
        // Done ahead of the base step, so the promotion is already told to go when the hide
        // begins.
        kestrixMediator->ToggleShowCrossPromo(false);
        return ScreenController::OnPreToggle(toggle, instantly);
    }
    if (auto* localization = engine::Localization::Current()) {
        // The token is set first because the translation on the next line is meant to pick it up.
        localization->SetToken("CURRENT_LEVEL", levelManagementController->LevelProgression());
        if (levelText) levelText->SetText(localization->Translate("Hud/Level"));
    }
    if (worldProgressView) {
        worldProgressView->UpdateIconsAndLabels();
        worldProgressView->SetToCurrent(false);
    }
    return ScreenController::OnPreToggle(toggle, instantly);
}

engine::Promise<> MainScreenController::OnPostToggle(bool toggle, bool instantly) {
    // Showing only; for a hide, OnPreToggle has already switched the promotion off.
    if (toggle) kestrixMediator->ToggleShowCrossPromo(true);
    return ScreenController::OnPostToggle(toggle, instantly);
}

void MainScreenController::Register(engine::TypeRegistry& types) {
    auto type = types.Component<MainScreenController>("MainScreenController");
    RegisterFields(type)
        .Field("playButton", &MainScreenController::playButton)
        .Field("levelText", &MainScreenController::levelText)
        .Field("worldProgressView", &MainScreenController::worldProgressView);
}

}  // namespace game
