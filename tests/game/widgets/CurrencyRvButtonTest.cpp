/*
 * Checks how a button that shows an amount pays it out: it counts its label down, sends coins off
 * on the way and resolves a promise at the end. ButtonWorld adds the button and its three labels
 * to the currency world and sorts log lines into infos and errors. The drain tests swap in a
 * recording coin target before the drain begins, then step frames by hand until the promise
 * settles. Coins may still be flying when the label reaches zero, so totals are read after the
 * flight is over.
 */
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/widgets/CurrencyRvButton.h"
#include "game/widgets/CurrencyWorld.h"

using currency_testing::CurrencyWorld;
using currency_testing::RecordingTarget;
using ::testing::Contains;
using ::testing::ElementsAre;

namespace {

// The expected labels fit one hundredth of the amount leaving per step, shown rounded up: 37 goes
// to 36.63, 36.26 and 35.89, which read 37, 37 and 36.
struct DrainCase {
    const char* name;
    int output;  // the amount the button shows
    int add;     // the amount drained
    std::vector<std::string> firstLabels;
    // Frames stepped until the promise resolves; the first of a hundred steps is taken inside the
    // call itself, which leaves 99.
    int frames;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const DrainCase& c, std::ostream* os) {
    *os << c.name;
}

struct ButtonWorld : CurrencyWorld {
    game::CurrencyRvButton* button = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* amount = nullptr;
    engine::Text* multiplier = nullptr;
    std::vector<std::string> infos;

    ButtonWorld() {
        // Build passes in an inactive object, so the labels are wired before injection and
        // activation.
        button = &Build<game::CurrencyRvButton>("Video Button", [this](engine::GameObject& object) {
            object.AddComponent<engine::Button>();
            caption = &MakeRect("Caption", &object).AddComponent<engine::Text>();
            amount = &MakeRect("Amount", &object).AddComponent<engine::Text>();
            multiplier = &MakeRect("Multiplier", &object).AddComponent<engine::Text>();
            auto& rv = object.AddComponent<game::CurrencyRvButton>();
            rv.text = caption;
            rv.outputText = amount;
            rv.multiplier = multiplier;
            return &rv;
        });
        engine::Log::SetSink([this](engine::Log::Level level, const std::string& line) {
            (level == engine::Log::Level::Info ? infos : errors).push_back(line);
        });
    }
};

class RewardDrain : public ButtonWorld, public testing::WithParamInterface<DrainCase> {};

}  // namespace

TEST_P(RewardDrain, CountsDownToZeroAndSendsCoinsWorthExactlyTheAmount) {
    const DrainCase& c = GetParam();
    RecordingTarget& recorder = MakeRecordingTarget();
    earnView->SetCoinTarget(&recorder);
    button->SetOutputCurrency(c.output);
    EXPECT_EQ(amount->GetText(), std::to_string(c.output));

    const engine::Promise<> drained = button->PlayReduceCoinsToZero(c.add);
    std::vector<std::string> labels{amount->GetText()};
    int frames = 0;
    // The cap ends the loop for a drain that stays pending, and the checks below then fail instead
    // of the test hanging.
    while (drained.IsPending() && frames < 1000) {
        Frames(1);
        ++frames;
        if (labels.size() < c.firstLabels.size()) labels.push_back(amount->GetText());
    }

    EXPECT_TRUE(drained.IsResolved());
    EXPECT_EQ(frames, c.frames);
    labels.resize(c.firstLabels.size());
    EXPECT_EQ(labels, c.firstLabels);
    EXPECT_EQ(amount->GetText(), "0");
    FramesUntilLanded();
    EXPECT_EQ(recorder.Total(), c.add);
    EXPECT_THAT(infos,
                Contains("[CurrencyRvButton] " + std::to_string(c.add) + ", " + std::to_string(c.add)));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, RewardDrain,
    testing::Values(DrainCase{"OneHundredFifty", 150, 150, {"149", "147", "146", "144"}, 99},
                    DrainCase{"LessThanABurst", 7, 7, {"7", "7", "7"}, 99},
                    DrainCase{"AThousand", 1000, 1000, {"990", "980"}, 99},
                    DrainCase{"AnOddAmount", 37, 37, {"37", "37", "36"}, 99},
                    // Nothing shown: the drained amount sets the pace, so it still ends.
                    DrainCase{"NothingShown", 0, 37, {"37", "37", "36"}, 99}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonWorld, CoinsLeaveTheButtonInBurstsOfAboutTenUnits) {
    RecordingTarget& recorder = MakeRecordingTarget();
    earnView->SetCoinTarget(&recorder);
    button->SetOutputCurrency(150);
    std::set<uint64_t> seen;
    int bursts = 0;
    // A frame in which new coin images appeared is one burst.
    auto countBurst = [&] {
        bool any = false;
        for (int i = 0; i < CoinImages(); ++i) {
            // The insert stands before "|| any" so that it runs for each child; the other way
            // round, the first new coin would short-circuit the rest, and they would count as a
            // burst one frame later.
            any = seen.insert(earnView->transform().GetChild(i).gameObject().InstanceId()).second || any;
        }
        bursts += any ? 1 : 0;
    };
    const engine::Promise<> drained = button->PlayReduceCoinsToZero(150);
    countBurst();
    while (drained.IsPending()) {
        Frames(1);
        countBurst();
    }
    // 150 units in bursts of at least ten, and the rest at the end.
    EXPECT_GE(bursts, 14);
    // Bursts of exactly ten give 15. Bursts of 10.5, which is seven steps of 1.5, give 14 carrying
    // 147 and a last one with the remaining 3.
    EXPECT_LE(bursts, 15);
}

TEST_F(ButtonWorld, DrainingNothingResolvesAtOnce) {
    button->SetOutputCurrency(0);
    const engine::Promise<> drained = button->PlayReduceCoinsToZero(0);
    EXPECT_TRUE(drained.IsResolved());
    EXPECT_EQ(CoinImages(), 0);
}

TEST_F(ButtonWorld, TheMultiplierLabelReadsXAndTheFactor) {
    button->SetMultiplier(3);
    EXPECT_EQ(multiplier->GetText(), "x3");
    EXPECT_EQ(button->Text(), caption);
    EXPECT_EQ(button->Button(), button->GetComponent<engine::Button>());
}
