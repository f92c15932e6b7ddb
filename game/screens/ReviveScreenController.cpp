/*
 * Offers a revive for a rewarded video against a countdown, with a decline button that appears
 * after a delay. OnPreToggle resets the bar and nested panels, and OnPostToggle brings in the
 * video panel before starting both timers. Expiry and decline lead to TransitionToRetry; a click
 * on the video button leads to a ReviveSignal if the video succeeds and to the retry screen if it
 * is refused or fails. Callbacks in the promise chains check a Ref to the screen, as it may be
 * gone by the time they run.
 */
#include "game/screens/ReviveScreenController.h"

#include <memory>

#include "engine/async/Timer.h"
#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/publisher/KestrixMediator.h"
#include "game/screens/RetryScreenController.h"
#include "game/shared/ReviveSignal.h"
#include "game/shared/Settings.h"
#include "game/widgets/ProgressView.h"

namespace game {

void ReviveScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    signalBus = &in.Resolve<engine::SignalBus>();
    kestrixMediator = &in.Resolve<KestrixMediator>();
    retryScreenController = &in.Resolve<RetryScreenController>();
    settings = &in.Resolve<Settings>();
    timer = &in.Resolve<engine::Timer>();
    // The code relies on this second Resolve giving a separate timer: the two have different
    // durations and handlers and run at the same time.
    delayShowButtonTimer = &in.Resolve<engine::Timer>();
    // Set up at once: the screen's first showing may start them before its first frame.
    timer->SetDuration(settings->reviveRvDuration);
    // Both timers ignore the game's time scale, so the countdown also runs while the game is
    // slowed or paused.
    timer->SetScaledTime(false);
    timer->Finish.Subscribe([this] { OnRvExpired(); });
    delayShowButtonTimer->SetDuration(settings->reviveShowNoThanksDelay);
    delayShowButtonTimer->SetScaledTime(false);
    delayShowButtonTimer->Finish.Subscribe([this] { OnShowButtons(); });
}

void ReviveScreenController::Start() {
    if (declineButton) declineButton->Click.Subscribe([this] { OnDeclineClicked(); });
    if (rvButton) rvButton->Click.Subscribe([this] { OnRvClicked(); });
}

void ReviveScreenController::Update() {
    if (!timer->IsPlaying() || !rvProgressView) return;
    const float duration = timer->Duration();
    // The bar shows the share of time left: 2 s into a 5 s countdown gives 1 - 2 / 5 = 0.6. A zero
    // duration gives an empty bar and avoids dividing by zero.
    const float left = duration > 0.f ? 1.f - timer->CurrentTime() / duration : 0.f;
    rvProgressView->UpdateProgress(left, true, false).Done();
}

// An unset panel counts as already toggled, so the chains built on this go on without it.
engine::Promise<> ReviveScreenController::ToggleNested(const engine::Ref<ScreenController>& screen,
                                                       bool toggle, bool instantly) {
    // A panel still coming in (the player was quick) goes out once it is in.
    return screen ? screen->ToggleWhenIdle(toggle, instantly) : engine::Promise<>::Resolved();
}

engine::Promise<> ReviveScreenController::OnPreToggle(bool toggle, bool instantly) {
    if (toggle) {
        if (rvProgressView) rvProgressView->UpdateProgress(1.f, true, false).Done();
        // Both panels are put away at once, since an earlier showing may have left them in; they
        // come back one by one after the screen is up.
        ToggleNested(buttonScreenController, false, true).Done();
        ToggleNested(rvScreenController, false, true).Done();
        return ScreenController::OnPreToggle(toggle, instantly);
    }
    // An instant hide leaves the nested panels as they are, and the next showing resets them. An
    // animated hide takes out the button panel, then the video panel, and only then the screen
    // itself.
    if (instantly) return ScreenController::OnPreToggle(toggle, instantly);
    engine::Ref<ReviveScreenController> self(this);
    return ToggleNested(buttonScreenController, false, false)
        .Then([self] {
            return self ? self->ToggleNested(self->rvScreenController, false, false)
                        : engine::Promise<>::Resolved();
        })
        .Then([self, toggle, instantly] {
            return self ? self->ScreenController::OnPreToggle(toggle, instantly)
                        : engine::Promise<>::Resolved();
        });
}

engine::Promise<> ReviveScreenController::OnPostToggle(bool toggle, bool instantly) {
    if (!toggle) return ScreenController::OnPostToggle(toggle, instantly);
    engine::Ref<ReviveScreenController> self(this);
    return ToggleNested(rvScreenController, true, false)
        .Then([self] {
            if (!self) return;
            // The countdown starts once the video panel is in, so the player does not lose time to
            // its animation. Neither timer is waited for, so the showing completes while they run.
            self->timer->Play().Done();
            self->delayShowButtonTimer->Play().Done();
        })
        .Then([self, toggle, instantly] {
            return self ? self->ScreenController::OnPostToggle(toggle, instantly)
                        : engine::Promise<>::Resolved();
        });
}

void ReviveScreenController::OnShowButtons() {
    ToggleNested(buttonScreenController, true, false).WithName("ReviveScreenController no thanks").Done();
}

void ReviveScreenController::OnRvExpired() {
    TransitionToRetry();
}

void ReviveScreenController::OnDeclineClicked() {
    // Stopped so that the countdown cannot expire and start a second transition to the retry
    // screen.
    timer->Stop();
    TransitionToRetry();
}

void ReviveScreenController::OnRvClicked() {
    // Catch turns a rejection into a normal continuation, so the later steps could not tell the
    // outcomes apart. This flag carries the result to the last step and is shared because the
    // callbacks outlive this call.
    auto cancelled = std::make_shared<bool>(false);
    // With both timers stopped, the countdown cannot end the offer while the video plays, and the
    // decline button cannot appear behind it.
    timer->Stop();
    delayShowButtonTimer->Stop();
    ToggleInteractable(false);
    engine::Ref<ReviveScreenController> self(this);
    kestrixMediator->ShowRv(KestrixMediator::kReviveRvTag)
        .Catch([cancelled](const std::exception& e) {
            *cancelled = true;
            engine::Log::Info("ReviveScreenController", e.what());
        })
        .Then([self] {
            return self ? self->ToggleNested(self->rvScreenController, false, false)
                        : engine::Promise<>::Resolved();
        })
        .Then([self, cancelled] {
            if (!self) return;
            if (*cancelled) {
                self->TransitionToRetry();
            } else {
                self->signalBus->Fire(ReviveSignal{});
            }
        })
        .WithName("ReviveScreenController rewarded video")
        .Done();
}

// Swaps this screen for the retry screen: the video panel animates out, then one screen is hidden
// and the other shown, both instantly. The retry screen starts with the revive title and an
// invisible button, so the swap does not stand out, and then changes its look in place.
void ReviveScreenController::TransitionToRetry() {
    ToggleInteractable(false);
    // Has to be set before the retry screen is toggled on, as its OnPreToggle reads it to choose
    // the starting look.
    retryScreenController->SetTransitionFromRevive(true);
    engine::Ref<ReviveScreenController> self(this);
    ToggleNested(rvScreenController, false, false)
        .Then([self] { return self ? self->Toggle(false, true, 1.f) : engine::Promise<>::Resolved(); })
        .Then([self] {
            return self ? self->retryScreenController->Toggle(true, true, 1.f)
                        : engine::Promise<>::Resolved();
        })
        .WithName("ReviveScreenController to retry")
        .Done();
}

void ReviveScreenController::Register(engine::TypeRegistry& types) {
    using Self = ReviveScreenController;
    auto type = types.Component<Self>("ReviveScreenController");
    // The inherited RegisterFields adds the base screen's fields before the ones declared here.
    RegisterFields(type)
        .Field("declineButton", &Self::declineButton)
        .Field("rvButton", &Self::rvButton)
        .Field("rvProgressView", &Self::rvProgressView)
        .Field("rvScreenController", &Self::rvScreenController)
        .Field("buttonScreenController", &Self::buttonScreenController);
}

}  // namespace game
