/*
 * Shows the finished world on the win screen and brings in the next button only after the progress
 * bar has played. SetToCurrent has to run before the world index advances, because OnPostToggle
 * compares the index cached there with the live one to choose the animation. OnPreToggle fills in
 * the texts and hides the button; a click on it later fires ContinueSignal for others to act on.
 */
#include "game/screens/WorldWinScreenController.h"

#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/shared/ContinueSignal.h"
#include "game/shared/DataModel.h"
#include "game/shared/WorldStylingModel.h"
#include "game/widgets/WorldProgressView.h"
#include "game/worlds/WorldController.h"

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

// Without this call the cached index stays 0 and the title empty, so any later world would count
// as a change.
void WorldWinScreenController::SetToCurrent() {
    if (worldProgressView) {
        worldProgressView->SetToCurrent(true);
        worldProgressView->UpdateIconsAndLabels();
    }
    cachedWorldIndex = dataModel->WorldIndex();
    cachedWorldTitle = worldController->CurrentWorldStyle().title;
}

void WorldWinScreenController::OnNextClicked() {
    signalBus->Fire(ContinueSignal{});
}

engine::Promise<> WorldWinScreenController::ToggleButtons(bool toggle, bool instantly) const {
    // With no button screen assigned the step counts as done, so the chain in OnPostToggle still
    // runs through.
    if (!buttonScreenController) return engine::Promise<>::Resolved();
    return buttonScreenController->ToggleWhenIdle(toggle, instantly);
}

engine::Promise<> WorldWinScreenController::OnPreToggle(bool toggle, bool instantly) {
    if (!toggle) {
        // The next button goes out together with the screen's own elements.
        ToggleButtons(false, instantly).WithName("WorldWinScreenController buttons").Done();
        return ScreenController::OnPreToggle(toggle, instantly);
    }
    if (auto* localization = engine::Localization::Current()) {
        // The shown level is one below the progression counter: a counter of 11 gives 10. The
        // token is set before the title that may use it is translated.
        localization->SetToken("LEVEL", levelManagementController->LevelProgression() - 1);
        if (title) title->SetText(localization->Translate("WinScreen/Title"));
        // The world's name is translated by itself first, then put as a token into the surrounding
        // sentence. It comes from the cached title, since the current style may already belong to
        // the next world.
        localization->SetToken("WORLD", localization->Translate("Worlds/" + cachedWorldTitle));
        if (worldText) worldText->SetText(localization->Translate("WorldWinScreen/Title"));
    }
    // Hidden instantly and not waited for, so the button is out of the way until OnPostToggle
    // brings it in.
    ToggleButtons(false, true).Done();
    return ScreenController::OnPreToggle(toggle, instantly);
}

engine::Promise<> WorldWinScreenController::OnPostToggle(bool toggle, bool instantly) {
    if (!toggle) return ScreenController::OnPostToggle(toggle, instantly);
    // With 2 cached and 3 in the model the world has changed; with 2 in both, the bar moves to its
    // current value and the continue animation is skipped.
    const bool worldChanged = dataModel->WorldIndex() > cachedWorldIndex;
    engine::Ref<WorldWinScreenController> self(this);
    return AnimateProgress(worldChanged)
        .Then([self, worldChanged] {
            if (!self || !worldChanged || !self->worldProgressView) return engine::Promise<>::Resolved();
            return self->worldProgressView->PlayContinueAnimation();
        })
        .Then([self] { return self ? self->ToggleButtons(true, false) : engine::Promise<>::Resolved(); })
        .Then([self, toggle, instantly] {
            return self ? self->ScreenController::OnPostToggle(toggle, instantly)
                        : engine::Promise<>::Resolved();
        });
}

engine::Promise<> WorldWinScreenController::AnimateProgress(bool worldChanged) const {
    if (!worldProgressView) return engine::Promise<>::Resolved();
    // 1 is the full bar of the finished world; in the other case the view works out its own
    // target.
    return worldChanged ? worldProgressView->UpdateTo(1.f) : worldProgressView->UpdateToCurrent();
}

void WorldWinScreenController::Register(engine::TypeRegistry& types) {
    using Self = WorldWinScreenController;
    auto type = types.Component<Self>("WorldWinScreenController");
    RegisterFields(type)
        .Field("nextButton", &Self::nextButton)
        .Field("title", &Self::title)
        .Field("worldText", &Self::worldText)
        .Field("worldProgressView", &Self::worldProgressView)
        .Field("buttonScreenController", &Self::buttonScreenController);
}

}  // namespace game
