/*
 * Runs the bonus sequence from Play to the promise it returns. ComeIn waits for the screen and the
 * fever bar, StartSequence fixes the drain time and subscribes to touches, and Update drains the
 * meter and punches until time is up. Finish then stops the input, and ResolveAfterTheLastShower
 * resolves the promise once activeCurrencySemaphore is back to zero. Automatic punches and taps
 * share one clock, lastFeverPunchTime.
 */
#include "game/interactables/BonusSequenceView.h"

#include <algorithm>
#include <vector>

#include "engine/async/PromiseAwaiter.h"
#include "engine/async/PromiseTools.h"
#include "engine/async/TaskPromise.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Haptics.h"
#include "game/camera/CameraShakes.h"
#include "game/feedback/FeedbackController.h"
#include "game/input/InputController.h"
#include "game/input/InputFilterController.h"
#include "game/interactables/BonusController.h"
#include "game/interactables/FinishController.h"
#include "game/level/IBonusScreen.h"
#include "game/level/ILevelHud.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/Settings.h"

namespace game {

void BonusSequenceView::Inject(engine::Injector& in) {
    settings = &in.Resolve<Settings>();
    inputController = &in.Resolve<InputController>();
    finishController = &in.Resolve<FinishController>();
    levelController = &in.Resolve<LevelController>();
    feedbackController = &in.Resolve<FeedbackController>();
    levelHud = &in.Resolve<ILevelHud>();
    bonusScreen = &in.Resolve<IBonusScreen>();
    container = &in.GetContainer();
}

void BonusSequenceView::OnDestroy() {
    Unsubscribe();
}

engine::Promise<> BonusSequenceView::Play() {
    wasPlayed = true;
    // A fresh promise for this run; ResolveAfterTheLastShower resolves it, long after this call
    // has returned.
    promise = engine::Promise<>();
    engine::TaskPromise::Start(*this, ComeIn()).WithName("BonusSequenceView start").Done();
    return promise;
}

engine::Task BonusSequenceView::ComeIn() {
    // The move screen is gone by now: taps count on the bonus screen's own surface, which is there
    // only while the gate is pounded (it would cover the win screen's buttons afterwards).
    tapSurface = bonusScreen->TapSurface();
    // A screen without a tap surface is tolerated: the automatic punches do not need it.
    if (tapSurface) inputController->AddFilter(*tapSurface);
    std::vector<engine::Promise<>> shown{bonusScreen->ShowBonusScreen(),
                                         levelHud->SetFeverBarActivated(true, false)};
    // Both animations are already under way here, so the wait lasts as long as the slower one.
    co_await engine::Promise<>::All(std::move(shown));
    StartSequence();
}

void BonusSequenceView::StartSequence() {
    humanPlayerController = &levelController->GetHumanPlayerController();
    isPlaying = true;
    startFever = currentFever = container->Resolve<BonusController>().Value();
    feverTimeElapsed = 0.f;
    // A meter at 0.8 with a FeverMaxDuration of 10 drains in 8 seconds.
    feverDuration = startFever * settings->feverSettings.FeverMaxDuration;
    touchSubscription = inputController->Touch.Subscribe([this](bool began) { OnTouch(began); });
    SetTapSurfaceActive(true);
    finishController->ShowTextHint(true);
    levelHud->PlayFeverBarPoundQuick();
    // This punch leaves the punch clock alone, so the first frame's automatic check punches again.
    Punch(true);
}

void BonusSequenceView::Update() {
    if (!isPlaying) return;
    // The meter falls in a straight line from startFever to 0. With a start of 0.8 and a duration
    // of 8, after 2 seconds 6 remain, and 6 / 8 of 0.8 is 0.6. The time is advanced only
    // afterwards, so the first frame still shows the full meter. A duration of zero skips the
    // division and finishes in the first update.
    const float remaining = std::max(0.f, feverDuration - feverTimeElapsed);
    currentFever = feverDuration > 0.f ? engine::Lerp(0.f, startFever, remaining / feverDuration) : 0.f;
    feverTimeElapsed += engine::Time::DeltaTime();
    PunchClock(false);
    levelHud->SetFeverProgress(currentFever);
    if (feverDuration - feverTimeElapsed <= 0.f) Finish();
}

void BonusSequenceView::OnTouch(bool began) {
    if (began && isPlaying) PunchClock(true);
}

// Every punch that passes restarts the clock for both kinds. With intervals of 0.2 and 0.6 and a
// last punch at 10.0, a tap at 10.1 is dropped, a tap at 10.3 punches, and the next automatic
// punch is due at 10.9 instead of 10.6.
void BonusSequenceView::PunchClock(bool tap) {
    const FeverSettings& fever = settings->feverSettings;
    const float interval = tap ? fever.FeverPunchIntervalMin : fever.FeverPunchIntervalMax;
    const float now = engine::Time::Now();
    if (now - lastFeverPunchTime < interval) return;
    lastFeverPunchTime = now;
    Punch(tap);
}

void BonusSequenceView::Punch(bool withFeedback) {
    humanPlayerController->PlayAlternatingQuickPunchAnimation();
    engine::TaskPromise::Start(*this, PunchAndShower(withFeedback))
        .WithName("BonusSequenceView punch")
        .Done();
}

// Punches overlap: each runs its own task, and the semaphore counts the showers still running.
engine::Task BonusSequenceView::PunchAndShower(bool withFeedback) {
    // Counted from the wind-up, before there are any coins, so the wait at the end also covers a
    // punch that has not landed yet.
    ++activeCurrencySemaphore;
    co_await engine::PromiseTools::Duration(settings->feverSettings.FeverPunchIntervalMin);
    co_await HitGate(withFeedback);
    --activeCurrencySemaphore;
}

engine::Promise<> BonusSequenceView::HitGate(bool withFeedback) {
    // Read once, before PlayOpen can change it, so that the haptic and the shake match the
    // animation just chosen.
    const bool open = finishController->IsOpen();
    if (open) {
        finishController->PlayPunch();
    } else {
        finishController->PlayOpen();
    }
    if (withFeedback) {
        feedbackController->Feedback(
            this, open ? engine::HapticType::LightImpact : engine::HapticType::HeavyImpact,
            open ? CameraShakes::ShortLight : CameraShakes::Light, true, kFeedbackId);
    }
    const int coins = settings->feverSettings.CurrencyPerPunch;
    // Coins count as awarded when their shower starts, not when it ends.
    currencyAwarded += coins;
    return finishController->SpawnCurrency(coins);
}

void BonusSequenceView::Finish() {
    // Cleared first: Update and OnTouch both test it, so no new punch can start while the last
    // showers run out.
    isPlaying = false;
    finishController->ShowTextHint(false);
    Unsubscribe();
    levelHud->SetFeverBarStopPounding();
    levelHud->PlayHideFeverBar().Done();
    humanPlayerController->PlayStepBackAnimation();
    engine::TaskPromise::Start(*this, ResolveAfterTheLastShower()).WithName("BonusSequenceView end").Done();
}

engine::Task BonusSequenceView::ResolveAfterTheLastShower() {
    // A local handle to this run's promise, so the resolve does not depend on what the member
    // holds after the wait.
    engine::Promise<> done = promise;
    co_await engine::PromiseTools::WaitUntil(*this, [this] { return activeCurrencySemaphore <= 0; });
    done.Resolve();
}

void BonusSequenceView::SetTapSurfaceActive(bool active) {
    if (tapSurface) tapSurface->gameObject().SetActive(active);
}

// May run twice, from Finish and again from OnDestroy: the token is reset to 0, which stands for
// no subscription, so the second call skips the event. It also works if the sequence never
// started.
void BonusSequenceView::Unsubscribe() {
    SetTapSurfaceActive(false);
    if (touchSubscription && inputController) inputController->Touch.Unsubscribe(touchSubscription);
    touchSubscription = 0;
}

}  // namespace game
