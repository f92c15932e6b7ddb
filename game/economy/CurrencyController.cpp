/*
 * Pays coins into the balance held by DataModel. Each way of earning reads the balance, adds to it
 * through the clamping helper and writes it back; they differ in whether a coin flies and whether
 * a signal goes out. Inject has to run before any of them, as they use its pointers directly.
 */
#include "game/economy/CurrencyController.h"

#include <algorithm>
#include <limits>

#include "engine/di/Injector.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/CurrencyAwardedSignal.h"
#include "game/economy/ICoinFlight.h"
#include "game/shared/DataModel.h"

namespace game {

namespace {

// The balance never wraps around: near the int limit it stays there, and it never goes below 0.
int AddedCurrency(int balance, int amount) {
    // Summed in 64 bits so the addition itself cannot overflow: 2147483647 + 1 is clamped back to
    // 2147483647, and 3 + -5 becomes 0.
    const long long sum = static_cast<long long>(balance) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void CurrencyController::Inject(engine::Injector& injector) {
    coinFlight = &injector.Resolve<ICoinFlight>();
    signalBus = &injector.Resolve<engine::SignalBus>();
    dataModel = &injector.Resolve<DataModel>();
}

void CurrencyController::AwardCurrencyForGem(const engine::Component& gem) {
    coinFlight->Play(1, gem.transform().Position());
    dataModel->SetCurrency(AddedCurrency(dataModel->Currency(), 1));
    // Fired last, once the new balance has been handed to DataModel.
    signalBus->TryFire(CurrencyAwardedSignal{1});
}

void CurrencyController::AwardBonusCurrency(const engine::vec3& position) {
    coinFlight->Play(1, position);
    dataModel->SetCurrency(AddedCurrency(dataModel->Currency(), 1));
}

void CurrencyController::AddCurrency(int amount) {
    dataModel->SetCurrency(AddedCurrency(dataModel->Currency(), amount));
}

void CurrencyController::Register(engine::TypeRegistry& types) {
    types.Component<CurrencyController>("CurrencyController");
}

}  // namespace game
