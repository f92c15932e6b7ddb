#include "game/screens/ReviveScreenController.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "game/flow/ReviveSignal.h"
#include "game/flow/Settings.h"
#include "game/helpers/Timer.h"
#include "game/publisher/KestrixMediator.h"
#include "game/screens/RetryScreenController.h"

namespace game {

void ReviveScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    signalBus = &in.Resolve<engine::SignalBus>();
    kestrixMediator = &in.Resolve<KestrixMediator>();
    retryScreenController = &in.Resolve<RetryScreenController>();
    settings = &in.Resolve<Settings>();
    timer = &in.Resolve<Timer>();
}

void ReviveScreenController::Start() {
    if (rvButton) rvButton->Click.Subscribe([this] { OnRvClicked(); });
    if (declineButton) declineButton->Click.Subscribe([this] { OnDeclineClicked(); });
    timer->SetDuration(settings->reviveRvDuration);
    timer->SetScaledTime(false);
    timer->Finish.Subscribe([this] { OnRvExpired(); });
}

engine::Promise<> ReviveScreenController::OnPostToggle(bool toggle, bool instantly) {
    if (toggle) timer->Play();
    return ScreenController::OnPostToggle(toggle, instantly);
}

void ReviveScreenController::OnRvExpired() {
    TransitionToRetry();
}

void ReviveScreenController::OnDeclineClicked() {
    timer->Stop();
    TransitionToRetry();
}

void ReviveScreenController::OnRvClicked() {
    timer->Stop();
    ToggleInteractable(false);
    engine::Ref<ReviveScreenController> self(this);
    kestrixMediator->ShowRv(KestrixMediator::kReviveRvTag)
        .Then([self] {
            if (self) self->signalBus->Fire(ReviveSignal{});
        })
        .Catch([self](const std::exception& e) {
            engine::Log::Info("ReviveScreenController", e.what());
            if (self) self->TransitionToRetry();
        })
        .WithName("ReviveScreenController rewarded video")
        .Done();
}

void ReviveScreenController::TransitionToRetry() {
    ToggleInteractable(false);
    retryScreenController->SetTransitionFromRevive(true);
    engine::Ref<ReviveScreenController> self(this);
    Toggle(false, true, 1.f)
        .Then([self] {
            if (self) return self->retryScreenController->Toggle(true, true, 1.f);
            return engine::Promise<>::Resolved();
        })
        .WithName("ReviveScreenController to retry")
        .Done();
}

}  // namespace game
