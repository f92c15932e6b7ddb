/*
 * Sells punch levels for coins. The price is worked out from the level kept in DataModel,
 * multiplied by upgradeBase for each further level, and the same level picks the power multiplier
 * from a curve. Upgrade checks the price against the balance, pays, raises the level, and then
 * plays the feedback and refreshes the counter. Neither price nor level is stored here, so each
 * call works from the current data.
 */
#include "game/economy/UpgradeController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/services/Haptics.h"
#include "game/economy/IBalanceCounter.h"
#include "game/feedback/FeedbackController.h"
#include "game/feedback/FeedbackTypes.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/DataModel.h"
#include "game/shared/Settings.h"

namespace game {

void UpgradeController::Inject(engine::Injector& injector) {
    dataModel = &injector.Resolve<DataModel>();
    settings = &injector.Resolve<Settings>();
    currencyCounter = &injector.Resolve<IBalanceCounter>();
    feedbackController = &injector.Resolve<FeedbackController>();
    diContainer = &injector.GetContainer();
}

int UpgradeController::Level() const {
    return dataModel->PunchLevel();
}

// Level 1 costs just the initial cost, as the exponent is 0. With an initial cost of 100 and a
// base of 1.5, level 3 costs 100 * 1.5^2 = 225.
int UpgradeController::GetUpgradeCost(int level) const {
    const float cost =
        settings->upgradeInitialCost * std::pow(settings->upgradeBase, static_cast<float>(level - 1));
    // Halves round up: 112.5 splits into 112 and 0.5 and becomes 113. The 1 is added in double,
    // since a large float could not hold it.
    const float whole = std::trunc(cost);
    const double rounded = static_cast<double>(whole) + (cost - whole >= 0.5f ? 1.0 : 0.0);
    // Past what an int holds (or not a number at all) the cost saturates, and such a price is never
    // paid: see CanUpgrade.
    if (!(rounded < static_cast<double>(kUnaffordable))) return kUnaffordable;
    // A negative price becomes 0, so that buying never adds coins.
    return std::max(static_cast<int>(rounded), 0);
}

int UpgradeController::CurrentCost() const {
    return GetUpgradeCost(Level());
}

bool UpgradeController::CanUpgrade() const {
    const int cost = CurrentCost();
    // The first check is needed because a balance as high as the saturated price would pass the
    // second one alone.
    return cost < kUnaffordable && dataModel->Currency() >= cost;
}

float UpgradeController::CurrentPowerMultiplier() const {
    return settings->punchLevelForceCurve.Evaluate(static_cast<float>(Level()));
}

void UpgradeController::Upgrade() {
    if (!CanUpgrade()) {
        engine::Log::Warning(TypeName(), "cannot upgrade: " + std::to_string(dataModel->Currency()) +
                                             " coins, the upgrade costs " + std::to_string(CurrentCost()));
        return;
    }
    // Paid before the level goes up: CurrentCost follows the level, so the reverse order would
    // charge the next level's price.
    dataModel->SetCurrency(dataModel->Currency() - CurrentCost());
    dataModel->SetPunchLevel(dataModel->PunchLevel() + 1);
    feedbackController->Feedback(this, engine::HapticType::HeavyImpact, FeedbackTypes::Upgrade);
    // Looked up at each purchase and allowed to be absent; without a level the upgrade still
    // counts, only the cheer is left out.
    if (auto* level = diContainer->TryResolve<LevelController>())
        level->GetHumanPlayerController().PlayCheerAnimation();
    currencyCounter->SetAmount(dataModel->Currency());
}

void UpgradeController::Register(engine::TypeRegistry& types) {
    types.Component<UpgradeController>("UpgradeController");
}

}  // namespace game
