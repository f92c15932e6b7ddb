/*
 * Awards currency through the controller and checks three outcomes: the balance in the data model,
 * the amounts signalled on the bus and the coins set flying by the earn view. The world records
 * each balance change and each signalled amount in a list from the moment it is built. The
 * parameterized test runs one award per case and compares those lists and the coin count; two
 * further tests follow a coin to the currency bar and award a gem on a bus that does not know the
 * signal.
 */
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/render/Camera.h"
#include "game/economy/CurrencyAwardedSignal.h"
#include "game/economy/CurrencyController.h"
#include "game/shared/DataModel.h"
#include "game/widgets/CurrencyWorld.h"

using currency_testing::CurrencyWorld;
using ::testing::ElementsAreArray;

namespace {

// The currency controller as the main scene has it, with a camera looking at
// the level, the signal bus declaring CurrencyAwardedSignal and a gem ahead.
struct CurrencyControllerWorld : CurrencyWorld {
    // Member initialisers run before the constructor body, so the bus is already installed when
    // the body declares and subscribes the signal.
    engine::SignalBus& bus = engine::SignalBusInstaller::Install(container);
    game::DataModel* dataModel = nullptr;
    game::CurrencyController* controller = nullptr;
    engine::GameObject* gem = nullptr;
    std::vector<int> awarded;
    std::vector<int> balances;

    CurrencyControllerWorld() {
        t.Create("Camera").AddComponent<engine::Camera>();
        bus.Declare<game::CurrencyAwardedSignal>().OptionalSubscriber();
        bus.Subscribe<game::CurrencyAwardedSignal>(
            [this](game::CurrencyAwardedSignal& s) { awarded.push_back(s.Amount()); });
        dataModel = &t.Create("Data Model").AddComponent<game::DataModel>();
        // Set before the subscription below, so the starting 20 does not appear in balances and
        // the cases list only what their awards change.
        dataModel->SetCurrency(20);
        dataModel->CurrencyChange.Subscribe([this](int balance) { balances.push_back(balance); });
        // The container builds the controller on the next line, so what the controller needs has
        // to be bound by then.
        container.BindInstance(*dataModel);
        controller = &container.InstantiateComponentOnNewGameObject<game::CurrencyController>();
        gem = &t.Create("Gem");
        gem->transform().SetPosition({0.5f, 0.f, 8.f});
        errors.clear();  // the data model's note that it has no preferences store to load from
    }
};

// One award and what it should leave behind. The two lists differ in kind: balances holds totals
// and signals holds amounts, so two gems starting from 20 give {21, 22} and {1, 1}.
struct AwardCase {
    const char* name;
    std::function<void(CurrencyControllerWorld&)> award;
    std::vector<int> balances;  // CurrencyChange values
    std::vector<int> signals;   // CurrencyAwardedSignal amounts
    int coinsFlying;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const AwardCase& c, std::ostream* os) {
    *os << c.name;
}

// The world is itself the fixture, so the test can pass *this to the award and read the recorded
// lists directly.
class Awards : public CurrencyControllerWorld, public testing::WithParamInterface<AwardCase> {};

}  // namespace

TEST_P(Awards, ChangeTheBalanceSignalGemsAndFlyCoinsEarnedInPlay) {
    const AwardCase& c = GetParam();
    c.award(*this);
    EXPECT_THAT(balances, ElementsAreArray(c.balances));
    EXPECT_THAT(awarded, ElementsAreArray(c.signals));
    // No frame is run between the award and this count, so coins just launched are still in the
    // air.
    EXPECT_EQ(earnView->AnimatingCoins(), c.coinsFlying);
    EXPECT_TRUE(errors.empty());
}

// Each case starts from a balance of 20. A gem and a bonus coin both add 1 and fly one coin, but
// only the gem signals. AddCurrency changes the balance with neither coin nor signal, and adding 0
// still reports the unchanged 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, Awards,
    testing::Values(
        AwardCase{
            "Gem", [](auto& w) { w.controller->AwardCurrencyForGem(w.gem->transform()); }, {21}, {1}, 1},
        AwardCase{"BonusCoin",
                  [](auto& w) {
                      w.controller->AwardBonusCurrency({0.f, 1.f, 6.f});
                  },
                  {21},
                  {},
                  1},
        AwardCase{"VideoReward", [](auto& w) { w.controller->AddCurrency(25); }, {45}, {}, 0},
        AwardCase{"NothingStillRaisesTheChange", [](auto& w) { w.controller->AddCurrency(0); }, {20}, {}, 0},
        AwardCase{"TwoGems",
                  [](auto& w) {
                      w.controller->AwardCurrencyForGem(w.gem->transform());
                      w.controller->AwardCurrencyForGem(w.gem->transform());
                  },
                  {21, 22},
                  {1, 1},
                  2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurrencyControllerWorld, AGemsCoinLandsOnTheCurrencyBar) {
    // The bar starts level with the model at 20, so after the award they agree at 21 only once the
    // bar has taken over the coin's amount.
    currencyView->SetAmount(dataModel->Currency());
    controller->AwardCurrencyForGem(gem->transform());
    FramesUntilLanded();
    EXPECT_EQ(currencyView->TargetAmount(), dataModel->Currency());
}

TEST_F(CurrencyControllerWorld, AGemNeedsNoListener) {
    // A second container gets a bus of its own on which CurrencyAwardedSignal is not declared. The
    // data model and the coin flight are those of the fixture, so the balance still goes from 20
    // to 21.
    engine::Container other(nullptr, &t.scene, "Other");
    other.BindInstance(*dataModel);
    other.Bind<game::ICoinFlight>().FromInstance(*earnView).AsSingle();
    engine::SignalBusInstaller::Install(other);
    auto& lonely = other.InstantiateComponentOnNewGameObject<game::CurrencyController>();
    lonely.AwardCurrencyForGem(gem->transform());
    EXPECT_EQ(dataModel->Currency(), 21);
    EXPECT_TRUE(errors.empty()) << "an undeclared signal is simply not fired";
}
