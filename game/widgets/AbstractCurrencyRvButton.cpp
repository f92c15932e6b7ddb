/*
 * Pays an amount out in flying coins over several frames while a label counts down.
 * PlayReduceCoinsToZero starts the ReduceCoins task, which lowers the remaining amount frame by
 * frame, gathers the difference in a pending sum and passes whole units through SendCoins to the
 * injected CurrencyEarnView. An amount given to SetOutputCurrency beforehand sets the pace of the
 * drain, not its total.
 */
#include "game/widgets/AbstractCurrencyRvButton.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/widgets/CurrencyEarnView.h"

namespace game {

namespace {

// Coins leave the button in bursts of at least this many units.
constexpr float kBurstUnits = 10.f;

}  // namespace

void AbstractCurrencyRvButton::Inject(engine::Injector& injector) {
    currencyEarnView = &injector.Resolve<CurrencyEarnView>();
}

engine::Text* AbstractCurrencyRvButton::Text() const {
    return text.Get();
}

// The button is looked up on first use and kept; while none is found, the search is repeated on
// each call.
engine::Button* AbstractCurrencyRvButton::Button() {
    if (!button) button = GetComponent<engine::Button>();
    return button.Get();
}

void AbstractCurrencyRvButton::SetOutputCurrency(int value) {
    outputCurrency = value;
    ShowOutput(value);
}

void AbstractCurrencyRvButton::ShowOutput(int amount) const {
    if (outputText) outputText->SetText(std::to_string(amount));
}

engine::Promise<> AbstractCurrencyRvButton::PlayReduceCoinsToZero(int addCurrency) {
    playReduceCoinsPromise = engine::Promise<>();
    // The task gets its own handle to the promise, so a later call that replaces the member
    // doesn't change which promise this drain resolves.
    StartTask(ReduceCoins(playReduceCoinsPromise, addCurrency));
    return playReduceCoinsPromise;
}

engine::Task AbstractCurrencyRvButton::ReduceCoins(engine::Promise<> promise, int addCurrency) {
    const float steps = CurrencyReduceTotalDuration() / CurrencyReduceInterval();
    // The shown amount sets the pace; with nothing shown, the amount drained does,
    // so that the drain always ends.
    const int paced = outputCurrency > 0 ? outputCurrency : addCurrency;
    // With 50 steps and 100 shown, each frame drains 2 units; draining 200 at that pace takes 100
    // frames.
    const float step = static_cast<float>(paced) / steps;
    float remaining = static_cast<float>(addCurrency);
    float pending = 0.f;
    float delivered = 0.f;
    int sent = 0;
    while (remaining > 0.f) {
        const float before = remaining;
        remaining = std::max(0.f, remaining - step);
        // Rounding up keeps the label above 0 until the drain is over: 0.4 left still shows 1.
        ShowOutput(static_cast<int>(std::ceil(remaining)));
        pending += before - remaining;
        // Only whole units leave and the fraction is carried on. At 3.4 a frame, pending reaches
        // about 10.2 on the third frame, so 10 are sent and about 0.2 stays.
        if (pending >= kBurstUnits) {
            const float whole = std::floor(pending);
            SendCoins(static_cast<int>(whole));
            sent += static_cast<int>(whole);
            delivered += whole;
            pending -= whole;
        }
        // There is no wait after the last step, so the leftover coins and the promise follow in
        // the same frame.
        if (remaining > 0.f) co_await engine::NextFrame{};
    }
    if (pending > 0.f) {
        delivered += pending;
        // The cast truncates: a remainder that float error left at 6.9999 sends 6, and the
        // correction below sends the missing 1.
        const int whole = static_cast<int>(pending);
        SendCoins(whole);
        sent += whole;
    }
    // Rounding may have left a unit behind: send it, so the coins carry exactly addCurrency.
    SendCoins(addCurrency - sent);
    std::ostringstream line;
    line << delivered << ", " << addCurrency;
    engine::Log::Info(TypeName(), line.str());
    promise.Resolve();
}

void AbstractCurrencyRvButton::SendCoins(int amount) {
    if (amount <= 0 || !currencyEarnView) return;
    currencyEarnView->PlayFromScreenPosition(amount, transform().Position());
}

}  // namespace game
