#include "game/interactables/BonusSequenceView.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "game/flow/Settings.h"
#include "game/interactables/BonusController.h"
#include "game/interactables/FinishController.h"

namespace game {

void BonusSequenceView::Inject(engine::Injector& in) {
    settings = &in.Resolve<Settings>();
    finishController = &in.Resolve<FinishController>();
    container = &in.GetContainer();
}

engine::Promise<> BonusSequenceView::Play() {
    wasPlayed = true;
    engine::Promise<> done;
    StartTask(Sequence(done));
    return done;
}

void BonusSequenceView::Punch() {
    const int coins = settings->feverSettings.CurrencyPerPunch;
    ++activeCurrencySemaphore;
    finishController->PlayOpen();
    currencyAwarded += coins;
    engine::Ref<BonusSequenceView> self(this);
    finishController->SpawnCurrency(coins).Then([self] {
        if (self) --self->activeCurrencySemaphore;
    });
}

engine::Task BonusSequenceView::Sequence(engine::Promise<> done) {
    const FeverSettings& fever = settings->feverSettings;
    isPlaying = true;
    const float startFever = currentFever = container->Resolve<BonusController>().Value();
    const float feverDuration = startFever * fever.FeverMaxDuration;
    float elapsed = 0.f;
    float lastPunchTime = 0.f;
    Punch();
    while (feverDuration - elapsed > 0.f) {
        currentFever = engine::Lerp(0.f, startFever, std::max(0.f, feverDuration - elapsed) / feverDuration);
        elapsed += engine::Time::DeltaTime();
        if (engine::Time::Now() - lastPunchTime >= fever.FeverPunchIntervalMax) {
            lastPunchTime = engine::Time::Now();
            Punch();
        }
        co_await engine::NextFrame{};
    }
    currentFever = 0.f;
    isPlaying = false;
    engine::WaitUntil showersEnded{[this] { return activeCurrencySemaphore <= 0; }};
    co_await showersEnded;
    done.Resolve();
}

}  // namespace game
