#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "engine/di/Injector.h"
#include "game/statemachine/AbstractState.h"
#include "game/statemachine/StateMachineController.h"
#include "support/TestRuntime.h"

namespace {

using Journal = std::vector<std::string>;

// What the states of these tests share: the journal they write to and the machine that runs them.
struct Stage {
    Journal journal;
    game::StateMachineController* machine = nullptr;
};

// A state that writes every call it gets to the journal, with its own activation number.
class LoggingState : public game::AbstractState {
  public:
    void Inject(engine::Injector& injector) override {
        stage = &injector.Resolve<Stage>();
        id = ++made;
    }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void FixedUpdate() override { Note("fixed"); }
    void LateUpdate() override { Note("late"); }
    void Stop() override { Note("stop"); }

    virtual std::string Name() const { return "A"; }
    int Id() const { return id; }
    int counter = 0;

    static inline int made = 0;

  protected:
    void Note(const std::string& what) { stage->journal.push_back(Name() + std::to_string(id) + " " + what); }
    Stage* stage = nullptr;

  private:
    int id = 0;
};

class OtherState : public LoggingState {
  public:
    std::string Name() const override { return "B"; }
};

// Hands over to an OtherState from inside its own first update.
class HandOverState : public LoggingState {
  public:
    std::string Name() const override { return "H"; }
    void Update() override {
        Note("update");
        stage->machine->StartState<OtherState>();
        Note("after hand-over");
    }
};

struct StateMachineTest : testing::Test {
    testing_support::TestRuntime t;
    engine::Container container{nullptr, &t.scene, "Character"};
    Stage stage;
    game::StateMachineController* machine = nullptr;

    StateMachineTest() {
        LoggingState::made = 0;
        container.BindInstance(stage);
        container.Bind<LoggingState>().AsTransient();
        container.Bind<OtherState>().AsTransient();
        container.Bind<HandOverState>().AsTransient();
        machine = &container.InstantiateComponentOnNewGameObject<game::StateMachineController>();
        stage.machine = machine;
        t.Frame();  // the runtime's first frame has no time to step physics with
    }
};

TEST_F(StateMachineTest, WithoutAStateNothingRunsAndStopDoesNothing) {
    EXPECT_EQ(machine->CurrentState(), nullptr);
    machine->StopState();
    t.Frames(3);
    EXPECT_TRUE(stage.journal.empty());
    EXPECT_EQ(machine->CurrentState(), nullptr);
}

// A frame long enough for exactly one physics step.
constexpr double kOneFixedStepFrame = 0.03;

// Each case: what the test does, then the journal it must leave, in order.
struct OrderingCase {
    std::string name;
    std::function<void(game::StateMachineController&, testing_support::TestRuntime&)> act;
    Journal expected;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const OrderingCase& c, std::ostream* os) {
    *os << c.name;
}

class StateMachineOrdering : public StateMachineTest, public testing::WithParamInterface<OrderingCase> {};

TEST_P(StateMachineOrdering, CallsComeInTheirOrder) {
    GetParam().act(*machine, t);
    EXPECT_EQ(stage.journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StateMachineOrdering,
                         testing::Values(OrderingCase{"StartThenFrame",
                                                      [](auto& m, auto& t) {
                                                          m.template StartState<LoggingState>();
                                                          t.Frame();
                                                      },
                                                      {"A1 start", "A1 fixed", "A1 update", "A1 late"}},
                                         OrderingCase{"ReplacingStopsTheOldBeforeTheNewStarts",
                                                      [](auto& m, auto&) {
                                                          m.template StartState<LoggingState>();
                                                          m.template StartState<OtherState>();
                                                      },
                                                      {"A1 start", "A1 stop", "B2 start"}},
                                         OrderingCase{"TheSameTypeAgainIsANewInstance",
                                                      [](auto& m, auto&) {
                                                          m.template StartState<LoggingState>();
                                                          m.template StartState<LoggingState>();
                                                      },
                                                      {"A1 start", "A1 stop", "A2 start"}},
                                         OrderingCase{"StopStateStopsOnceAndLeavesNone",
                                                      [](auto& m, auto& t) {
                                                          m.template StartState<LoggingState>();
                                                          m.StopState();
                                                          m.StopState();
                                                          t.Frame();
                                                      },
                                                      {"A1 start", "A1 stop"}},
                                         OrderingCase{"AHandOverFromUpdateStopsTheCallerInsideTheCall",
                                                      [](auto& m, auto& t) {
                                                          m.template StartState<HandOverState>();
                                                          t.Frame();
                                                      },
                                                      {"H1 start", "H1 fixed", "H1 update", "H1 stop",
                                                       "B2 start", "H1 after hand-over", "B2 late"}}),
                         [](const testing::TestParamInfo<OrderingCase>& info) { return info.param.name; });

TEST_F(StateMachineTest, ThePrepareCallbackSeesTheStoppedOldStateAndRunsBeforeStart) {
    auto& first = machine->StartState<LoggingState>();
    game::IState* seenAsCurrent = nullptr;
    auto& second = machine->StartState<OtherState>([&](OtherState& next) {
        seenAsCurrent = machine->CurrentState();
        next.counter = 7;
        stage.journal.push_back("prepare");
    });

    EXPECT_EQ(seenAsCurrent, &first);
    EXPECT_EQ(machine->CurrentState(), &second);
    EXPECT_EQ(second.counter, 7);
    EXPECT_EQ(stage.journal, (Journal{"A1 start", "A1 stop", "prepare", "B2 start"}));
}

TEST_F(StateMachineTest, AFreshInstanceSharesNothingWithTheOldOne) {
    auto& first = machine->StartState<LoggingState>();
    first.counter = 5;
    auto& second = machine->StartState<LoggingState>();

    EXPECT_NE(&first, &second);
    EXPECT_EQ(second.counter, 0);
    EXPECT_TRUE(machine->IsCurrent<LoggingState>());
    EXPECT_FALSE(machine->IsCurrent<OtherState>());
}

TEST_F(StateMachineTest, AStateThatCannotBeMadeLeavesNoStateRunning) {
    struct Unbound : game::AbstractState {};
    machine->StartState<LoggingState>();

    EXPECT_THROW(machine->StartState<Unbound>(), engine::ResolveError);
    t.Frame();

    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_EQ(stage.journal, (Journal{"A1 start", "A1 stop"}));
}

}  // namespace
