#pragma once

#include <limits>
#include <string_view>

#include "engine/di/Injectable.h"
#include "engine/scene/Component.h"
#include "game/feedback/IFeedbackObject.h"

namespace engine {
class Container;
class TypeRegistry;
}  // namespace engine

namespace game {

class DataModel;
class FeedbackController;
class IBalanceCounter;
struct Settings;

// The power upgrades: what the next one costs, whether the player can pay for
// it, buying it, and the punch force multiplier the punch level gives.
class UpgradeController : public engine::Component, public engine::Injectable, public IFeedbackObject {
  public:
    // The player data, the game settings (the upgrade tuning), the currency
    // bar's counter, the feedback controller and the container.
    void Inject(engine::Injector& injector) override;

    // The punch level.
    int Level() const;
    // upgradeInitialCost * upgradeBase ^ (level - 1), in single precision, with
    // halves rounded up.
    // A cost no int can hold: levels so high that the upgrade can never be bought.
    static constexpr int kUnaffordable = std::numeric_limits<int>::max();

    int GetUpgradeCost(int level) const;
    // The price of the next upgrade.
    int CurrentCost() const;
    bool CanUpgrade() const;
    // The punch force multiplier at the current punch level.
    float CurrentPowerMultiplier() const;

    // Buys one upgrade: pays CurrentCost, raises the punch level, buzzes, has
    // the current level's player cheer and snaps the currency bar to the new
    // balance. Refused, with a warning, when the player cannot pay for it: the
    // balance never goes below zero.
    void Upgrade();

    static void Register(engine::TypeRegistry& types);

  private:
    DataModel* dataModel = nullptr;
    const Settings* settings = nullptr;
    IBalanceCounter* currencyCounter = nullptr;
    FeedbackController* feedbackController = nullptr;
    engine::Container* diContainer = nullptr;
};

}  // namespace game
