/*
 * Checks what a punch upgrade costs, what buying one changes and how strong a punch the level
 * gives. The world binds settings and a data model into the container and then lets it create the
 * upgrade controller. Tests afterwards write to the settings or the model and ask the controller
 * again, so its answers have to come from the current values.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/economy/UpgradeController.h"
#include "game/shared/DataModel.h"
#include "game/shared/Settings.h"
#include "game/widgets/CurrencyWorld.h"

using currency_testing::CurrencyWorld;

namespace {

struct EconomyWorld : CurrencyWorld {
    game::Settings gameSettings;
    game::DataModel* dataModel = nullptr;
    game::UpgradeController* upgrades = nullptr;

    EconomyWorld() {
        gameSettings.upgradeInitialCost = 10.f;
        gameSettings.upgradeBase = 1.25f;
        // Bound as an object that the world keeps as a member, since the tests edit gameSettings
        // after the controller exists and expect its results to follow.
        container.BindInstance(gameSettings);
        dataModel = &t.Create("Data Model").AddComponent<game::DataModel>();
        container.BindInstance(*dataModel);
        upgrades = &container.InstantiateComponentOnNewGameObject<game::UpgradeController>();
        errors.clear();  // the data model's note that it has no preferences store to load from
    }
};

// The expected cost is initialCost times base to the power of level - 1, so level 1 pays the plain
// initial cost.
struct CostCase {
    float initialCost;
    float base;
    int level;
    int cost;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const CostCase& c, std::ostream* os) {
    *os << "level " << c.level << " of " << c.initialCost << " x " << c.base;
}

class UpgradeCost : public EconomyWorld, public testing::WithParamInterface<CostCase> {};

}  // namespace

TEST_P(UpgradeCost, GrowsByTheBasePerLevelWithHalvesRoundedUp) {
    const CostCase& c = GetParam();
    gameSettings.upgradeInitialCost = c.initialCost;
    gameSettings.upgradeBase = c.base;
    EXPECT_EQ(upgrades->GetUpgradeCost(c.level), c.cost);
    dataModel->SetPunchLevel(c.level);
    // This one takes no level, so it has to find the one just stored in the data model and agree
    // with the explicit query above.
    EXPECT_EQ(upgrades->CurrentCost(), c.cost);
    EXPECT_EQ(upgrades->Level(), c.level);
}

// 10 x 1.25 is 12.5 and costs 13, and 3 x 1.5 is 4.5 and costs 5; rounding halves to the even
// number would give 12 and 4. 10 x 1.25 to the fourth is about 24.4 and costs 24, so other
// fractions go to the nearest number.
INSTANTIATE_TEST_SUITE_P(
    Table, UpgradeCost,
    testing::Values(CostCase{10.f, 1.25f, 1, 10}, CostCase{10.f, 1.25f, 2, 13}, CostCase{10.f, 1.25f, 3, 16},
                    CostCase{10.f, 1.25f, 4, 20}, CostCase{10.f, 1.25f, 5, 24}, CostCase{5.f, 1.5f, 2, 8},
                    CostCase{3.f, 1.5f, 2, 5}, CostCase{100.f, 1.1f, 3, 121}, CostCase{7.f, 2.f, 1, 7}),
    [](const auto& info) {
        // GoogleTest needs unique names within a suite, so two rows with the same level and cost
        // would clash even if their bases differed.
        return "Level" + std::to_string(info.param.level) + "Costs" + std::to_string(info.param.cost);
    });

namespace {

struct PurchaseCase {
    const char* name;
    int balance;
    int level;
    bool canUpgrade;
    int balanceAfter;
    int levelAfter;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) {
    *os << c.name;
}

class Purchase : public EconomyWorld, public testing::WithParamInterface<PurchaseCase> {};

}  // namespace

TEST_P(Purchase, PaysTheCurrentCostForOneLevelOnlyWhenThePlayerCanPay) {
    const PurchaseCase& c = GetParam();
    dataModel->SetCurrency(c.balance);
    dataModel->SetPunchLevel(c.level);
    // A refused purchase leaves the balance alone, so the bar has to show the starting balance
    // already for the check on ShowAmount to hold in those cases.
    currencyView->SetAmount(c.balance);

    EXPECT_EQ(upgrades->CanUpgrade(), c.canUpgrade);
    // Called even when CanUpgrade is false, to cover the refusal: balance and level stay, no
    // haptic pulse is given and one error is recorded.
    upgrades->Upgrade();

    EXPECT_EQ(dataModel->Currency(), c.balanceAfter);
    EXPECT_EQ(dataModel->PunchLevel(), c.levelAfter);
    EXPECT_EQ(currencyView->ShowAmount(), c.balanceAfter) << "the currency bar jumps to the new balance";
    EXPECT_EQ(Pulses(engine::HapticType::HeavyImpact), c.canUpgrade ? 1u : 0u);
    EXPECT_EQ(errors.size(), c.canUpgrade ? 0u : 1u) << "a refused purchase is named";
}

// With the world's 10 and 1.25, level 1 costs 10 and level 2 costs 13. So 25 at level 2 leaves 12,
// while a balance of 12 is one short and exactly 10 at level 1 is enough.
INSTANTIATE_TEST_SUITE_P(Cases, Purchase,
                         testing::Values(PurchaseCase{"ExactlyEnough", 10, 1, true, 0, 2},
                                         PurchaseCase{"MoreThanEnough", 25, 2, true, 12, 3},
                                         PurchaseCase{"OneShort", 12, 2, false, 12, 2},
                                         PurchaseCase{"Broke", 0, 1, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EconomyWorld, ThePunchMultiplierFollowsTheCurveOverThePunchLevelAndStaysPastItsSpan) {
    // A straight line from 0 to 1, stretched to 10 levels by X and to a multiplier of 2 by Y.
    // Level 5 is read at 5 / 10 = 0.5 and gives 0.5 x 2 = 1; level 25 lies past the span and keeps
    // the 2 of level 10.
    gameSettings.punchLevelForceCurve.animationCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    gameSettings.punchLevelForceCurve.SetX(10.f);
    gameSettings.punchLevelForceCurve.SetY(2.f);
    for (const auto& [level, multiplier] : {std::pair{1, 0.2f}, {5, 1.f}, {10, 2.f}, {25, 2.f}}) {
        dataModel->SetPunchLevel(level);
        EXPECT_NEAR(upgrades->CurrentPowerMultiplier(), multiplier, 1e-5f) << "level " << level;
    }
}
