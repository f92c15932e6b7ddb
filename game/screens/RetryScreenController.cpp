#include "game/screens/RetryScreenController.h"

#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/flow/RetrySignal.h"

namespace game {

void RetryScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    signalBus = &in.Resolve<engine::SignalBus>();
}

void RetryScreenController::Start() {
    if (retryButton) retryButton->Click.Subscribe([this] { OnRetryClicked(); });
}

void RetryScreenController::OnRetryClicked() {
    signalBus->Fire(RetrySignal{});
}

engine::Promise<> RetryScreenController::OnPreToggle(bool toggle, bool instantly) {
    auto* localization = engine::Localization::Current();
    if (toggle && localization) {
        if (title) {
            title->SetText(
                localization->Translate(transitionFromRevive ? "ReviveScreen/Title" : "RetryScreen/Title"));
        }
        if (nextButtonText) {
            nextButtonText->SetText(
                localization->Translate(transitionFromRevive ? "RetryScreen/No" : "RetryScreen/Retry"));
        }
    }
    return ScreenController::OnPreToggle(toggle, instantly);
}

}  // namespace game
