/*
 * Fills the win screen before each showing and runs its rewarded video offer. OnPreToggle sets the
 * title and, if a level is bound, hands its coins to PrepareReward, which stores the payout in
 * addCurrency; a click on the video button later pays that stored amount. Inject has to run first,
 * since the other methods use the pointers it stores without checks, while the authored references
 * may be unset and are tested before use.
 */
#include "game/screens/LevelWinScreenController.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "game/economy/CurrencyController.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/level/LevelController.h"
#include "game/publisher/KestrixMediator.h"
#include "game/shared/ContinueSignal.h"
#include "game/widgets/CurrencyCounterScreenElementController.h"
#include "game/widgets/CurrencyRvButton.h"

namespace game {

void LevelWinScreenController::Inject(engine::Injector& in) {
    ScreenController::Inject(in);
    signalBus = &in.Resolve<engine::SignalBus>();
    levelManagementController = &in.Resolve<AbstractLevelManagementController>();
    kestrixMediator = &in.Resolve<KestrixMediator>();
    currencyController = &in.Resolve<CurrencyController>();
    // A bound rule object takes precedence. Otherwise the screen builds its own from the mediator
    // resolved above, and ownRvController keeps it alive for the raw pointer.
    levelWinRvController = in.TryResolve<LevelWinRvController>();
    if (!levelWinRvController) {
        ownRvController = std::make_unique<LevelWinRvController>(*kestrixMediator);
        levelWinRvController = ownRvController.get();
    }
    // Kept because the level is looked up anew on each showing and may not exist then.
    diContainer = &in.GetContainer();
}

void LevelWinScreenController::Start() {
    if (nextButton) nextButton->Click.Subscribe([this] { OnNextClicked(); });
    if (!currencyRvButton) return;
    if (engine::Button* button = currencyRvButton->Button())
        button->Click.Subscribe([this] { OnRvClicked(); });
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
    // Hiding leaves the texts, the reward and wasRvSuccesfullyUsed alone, so the flag can still be
    // read after the screen has gone, until the next showing clears it.
    if (!toggle) return ScreenController::OnPreToggle(toggle, instantly);
    wasRvSuccesfullyUsed = false;
    // The token has to be set before the title is translated. With a progression of 8 the title
    // gets level 7.
    if (auto* localization = engine::Localization::Current()) {
        // The counters already count the next level.
        localization->SetToken("LEVEL", levelManagementController->LevelProgression() - 1);
        if (title) title->SetText(localization->Translate("WinScreen/Title"));
    }
    if (const LevelController* level = diContainer->TryResolve<LevelController>()) {
        PrepareReward(level->CurrencyAwarded(), levelWinRvController->ShowRvForLevel(*level));
    }
    return ScreenController::OnPreToggle(toggle, instantly);
}

void LevelWinScreenController::PrepareReward(int awarded, bool offerVideo) {
    if (currencyCounterScreenElementController) currencyCounterScreenElementController->SetAmount(awarded);
    const bool offer = offerVideo && currencyRvButton;
    if (offer) {
        const auto [multiplier, key] = levelWinRvController->GetRV();
        currencyRvButton->SetMultiplier(multiplier);
        // With 50 coins awarded and a multiplier of 3 this is 150, the amount the button shows and
        // the video pays.
        addCurrency = multiplier * awarded;
        currencyRvButton->SetOutputCurrency(addCurrency);
        const auto* localization = engine::Localization::Current();
        if (engine::Text* caption = currencyRvButton->Text(); caption && localization) {
            caption->SetText(localization->Translate(key));
        }
    }
    // Runs with and without an offer, so a button left active by an earlier showing is switched
    // off when this level has none.
    if (rvScreenElementController) rvScreenElementController->SetIsActive(offer);
}

// Locks the screen's input until the whole chain has ended, so a second click cannot start another
// video. A rejected video skips the two steps that drain and pay the coins; Catch logs it and lets
// the chain go on, so hiding the offer and unlocking the input happen either way.
void LevelWinScreenController::OnRvClicked() {
    ToggleInteractable(false);
    engine::Ref<LevelWinScreenController> self(this);
    kestrixMediator->ShowRv(KestrixMediator::kMultiplyCurrencyRvTag)
        .Then([self] {
            // A missing button skips just the animation; the next step still adds the coins.
            if (!self || !self->currencyRvButton) return engine::Promise<>::Resolved();
            return self->currencyRvButton->PlayReduceCoinsToZero(self->addCurrency);
        })
        .Then([self] {
            if (!self) return;
            self->currencyController->AddCurrency(self->addCurrency);
            self->wasRvSuccesfullyUsed = true;
            if (auto* counter = self->currencyCounterScreenElementController.Get())
                counter->CountUpTo(counter->Amount() + self->addCurrency);
        })
        .Catch([](const std::exception& e) { engine::Log::Info("LevelWinScreenController", e.what()); })
        .Then([self] {
            if (!self || !self->rvScreenElementController) return engine::Promise<>::Resolved();
            return self->rvScreenElementController->Hide();
        })
        .Then([self] {
            if (self) self->ToggleInteractable(true);
        })
        .WithName("LevelWinScreenController rewarded video")
        .Done();
}

void LevelWinScreenController::Register(engine::TypeRegistry& types) {
    using Self = LevelWinScreenController;
    auto type = types.Component<Self>("LevelWinScreenController");
    RegisterFields(type)
        .Field("nextButton", &Self::nextButton)
        .Field("currencyRvButton", &Self::currencyRvButton)
        .Field("title", &Self::title)
        .Field("rvScreenElementController", &Self::rvScreenElementController)
        .Field("currencyCounterScreenElementController", &Self::currencyCounterScreenElementController);
}

}  // namespace game
