/*
 * Shows hint cards one after another. A card marked with show fades in at the level start signal;
 * Finish fades it out and brings in the card named by nextTutorial. Toggle makes every change of
 * visibility and keeps isShowing, the footstep trail and the card's alpha in step.
 */
#include "game/tutorial/TutorialView.h"

#include "engine/async/Tween.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "game/feedback/FootstepsView.h"
#include "game/level/LevelController.h"
#include "game/shared/LevelStartSignal.h"

namespace game {

void TutorialView::Inject(engine::Injector& injector) {
    signalBus = &injector.Resolve<engine::SignalBus>();
    // The level controller is optional: without one the trail keeps its parent.
    levelController = injector.TryResolve<LevelController>();
}

void TutorialView::OnCreate() {
    if (!footstepsView) footstepsView = gameObject().GetComponentInChildren<FootstepsView>(true);
    // The trail lies on the level's ground, not on the hint card.
    if (footstepsView && levelController) {
        footstepsView->transform().SetParent(&levelController->RuntimeGeneratedRootTransform(), true);
    }
}

void TutorialView::Start() {
    canvasGroup = gameObject().GetComponentInChildren<engine::CanvasGroup>(true);
    if (!canvasGroup)
        engine::Log::Error(TypeName(),
                           "'" + gameObject().Name() + "' has no card (a CanvasGroup below it) to show");
    Toggle(false, true);
    if (signalBus) levelStartToken = signalBus->Subscribe<LevelStartSignal>([this] { OnLevelStart(); });
}

void TutorialView::OnDestroy() {
    if (signalBus && levelStartToken) signalBus->Unsubscribe(levelStartToken);
    levelStartToken = 0;
}

// Unsubscribes first, so only the first level start counts. Token 0 marks that there is no
// subscription, which OnDestroy relies on.
void TutorialView::OnLevelStart() {
    signalBus->Unsubscribe(levelStartToken);
    levelStartToken = 0;
    if (show) Toggle(true, false);
}

// The state and the trail change before the card is checked, so a hint without a card can still be
// finished and pass on to the next.
void TutorialView::Toggle(bool visible, bool instantly) {
    if (visible == isShowing) return;
    isShowing = visible;
    if (footstepsView) footstepsView->TogglePlay(visible);
    if (!canvasGroup) return;
    engine::CanvasGroup* group = canvasGroup.Get();
    // A fade still running would fight the new one over the alpha. A card hidden halfway through
    // its fade-in, at 0.4 say, goes from 0.4 down to 0.
    engine::Tween::KillAll(*group);
    const float alpha = visible ? 1.f : 0.f;
    if (instantly) {
        group->SetAlpha(alpha);
        return;
    }
    engine::Tween::To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
                      kFadeDuration)
        .SetTarget(*group);
}

void TutorialView::Finish() {
    // Only a hint on screen can be done with: a second finish (the gate after the guard who carried
    // it) must not bring the next hint back after it was finished in turn.
    if (!isShowing) return;
    Toggle(false, false);
    // The next card appears whatever its own show flag says; that flag matters only at level
    // start.
    if (nextTutorial) nextTutorial->Toggle(true, false);
}

void TutorialView::Register(engine::TypeRegistry& types) {
    types.Component<TutorialView>("TutorialView")
        .Field("nextTutorial", &TutorialView::nextTutorial)
        .Field("show", &TutorialView::show)
        .Field("footstepsView", &TutorialView::footstepsView);
}

}  // namespace game
