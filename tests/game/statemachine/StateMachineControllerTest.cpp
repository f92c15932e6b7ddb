/*
 * Checks the order in which the state machine calls its states and how long it keeps them alive.
 * In the first half, states write each call to a journal held in a shared stage, and the tests
 * compare the journal with an expected list. In the second half, a state built in its own
 * sub-container counts live instances and task frames, which shows when a stopped state and its
 * parts are released. Starting and stopping take effect inside the call, while release waits for a
 * later frame or for the machine's end. The counters are static, so the fixtures reset them before
 * each test.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"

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
    // Lets a state reach the machine that runs it, which a hand-over from inside an update needs.
    game::StateMachineController* machine = nullptr;
};

// A state that writes every call it gets to the journal, with its own activation number.
class LoggingState : public game::AbstractState {
  public:
    // Numbers are handed out when a state is injected, in order of activation.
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

    // One counter for this class and those derived from it, so the numbers run on across types: an
    // OtherState started after the first LoggingState is B2, not B1.
    static inline int made = 0;

  protected:
    // The virtual name supplies the letter, so state 1 of this class that starts writes "A1
    // start".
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
    // The inner StartState stops this state and starts the next before it returns. The object has
    // to outlive that call, as the last line still uses its members.
    void Update() override {
        Note("update");
        stage->machine->StartState<OtherState>();
        Note("after hand-over");
    }
};

struct StateMachineTest : testing::Test {
    testing_support::TestRuntime t;
    // Takes the address of the runtime's scene, so the runtime is declared first and outlives the
    // container.
    engine::Container container{nullptr, &t.scene, "Character"};
    Stage stage;
    game::StateMachineController* machine = nullptr;

    StateMachineTest() {
        // The expected journals count from 1, so numbers left over from an earlier test would
        // break them.
        LoggingState::made = 0;
        container.BindInstance(stage);
        // Transient bindings give a new object on every resolve, which is what makes a second
        // start of the same type A2 instead of A1 again.
        container.Bind<LoggingState>().AsTransient();
        container.Bind<OtherState>().AsTransient();
        container.Bind<HandOverState>().AsTransient();
        machine = &container.InstantiateComponentOnNewGameObject<game::StateMachineController>();
        // Has to be set before a HandOverState gets its first update, which goes through this
        // pointer.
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

// Each case: what the test does, then the journal it must leave, in order.
struct OrderingCase {
    std::string name;
    // Gets the runtime as well as the machine, so a case decides for itself whether frames pass.
    std::function<void(game::StateMachineController&, testing_support::TestRuntime&)> act;
    Journal expected;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const OrderingCase& c, std::ostream* os) {
    *os << c.name;
}

// StateMachineTest is a plain fixture that the TEST_F tests use too, so the parameter comes in
// through the separate interface.
class StateMachineOrdering : public StateMachineTest, public testing::WithParamInterface<OrderingCase> {};

TEST_P(StateMachineOrdering, CallsComeInTheirOrder) {
    GetParam().act(*machine, t);
    EXPECT_EQ(stage.journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StateMachineOrdering,
                         testing::Values(OrderingCase{"StartThenFrame",
                                                      [](auto& m, auto& t) {
                                                          // In a generic lambda the type of m depends on the
                                                          // argument, so the word template is needed for the
                                                          // compiler to read the angle brackets as template
                                                          // arguments.
                                                          m.template StartState<LoggingState>();
                                                          t.Frame();
                                                      },
                                                      {"A1 start", "A1 fixed", "A1 update", "A1 late"}},
                                         OrderingCase{"ReplacingStopsTheOldBeforeTheNewStarts",
                                                      [](auto& m, auto&) {
                                                          // No frame passes in this case, so the journal
                                                          // proves that stop and start both happen inside
                                                          // StartState.
                                                          m.template StartState<LoggingState>();
                                                          m.template StartState<OtherState>();
                                                      },
                                                      {"A1 start", "A1 stop", "B2 start"}},
                                         OrderingCase{"TheSameTypeAgainIsANewInstance",
                                                      [](auto& m, auto&) {
                                                          // The machine does not treat a start of the type
                                                          // already running as a no-op: the old instance is
                                                          // stopped and a new one takes over.
                                                          m.template StartState<LoggingState>();
                                                          m.template StartState<LoggingState>();
                                                      },
                                                      {"A1 start", "A1 stop", "A2 start"}},
                                         OrderingCase{"StopStateStopsOnceAndLeavesNone",
                                                      [](auto& m, auto& t) {
                                                          m.template StartState<LoggingState>();
                                                          m.StopState();
                                                          // The second stop finds no state and adds nothing to
                                                          // the journal, and neither does the frame after it.
                                                          m.StopState();
                                                          t.Frame();
                                                      },
                                                      {"A1 start", "A1 stop"}},
                                         OrderingCase{"AHandOverFromUpdateStopsTheCallerInsideTheCall",
                                                      [](auto& m, auto& t) {
                                                          // The hand-over falls in the middle of the frame's
                                                          // update. H1's stop and B2's start are nested in
                                                          // that call, then H1 finishes its own update. B2
                                                          // comes too late for this frame's fixed and ordinary
                                                          // updates and gets just the late one.
                                                          m.template StartState<HandOverState>();
                                                          t.Frame();
                                                      },
                                                      {"H1 start", "H1 fixed", "H1 update", "H1 stop",
                                                       "B2 start", "H1 after hand-over", "B2 late"}}),
                         [](const testing::TestParamInfo<OrderingCase>& info) { return info.param.name; });

// The callback fits between the old state's stop and the new one's start, so data a state needs in
// Start can be set there. During it, CurrentState still gives the old state.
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

// No frame runs between the two starts, so the first object has not been released and its address
// can't have been given to the second.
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
    // Has no binding in the container, so resolving it throws. By then the old state has been
    // stopped, and the machine is left with no state instead of going back to it.
    struct Unbound : game::AbstractState {};
    machine->StartState<LoggingState>();

    EXPECT_THROW(machine->StartState<Unbound>(), engine::ResolveError);
    t.Frame();

    EXPECT_EQ(machine->CurrentState(), nullptr);
    EXPECT_EQ(stage.journal, (Journal{"A1 start", "A1 stop"}));
}

}  // namespace

namespace {

// A piece of a state's own sub-container, as a move state's collaborators are.
struct Part {
    // Constructor and destructor keep the count in step; copying is deleted because a copy would
    // skip the increment and still decrement on its end.
    Part() { ++live; }
    ~Part() { --live; }
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    static inline int live = 0;
};

// Counts its live instances; runs a frame task that notes every frame it sees.
class CountedState : public game::AbstractState {
  public:
    CountedState() { ++live; }
    ~CountedState() override { --live; }
    CountedState(const CountedState&) = delete;
    CountedState& operator=(const CountedState&) = delete;

    // Resolving the part here makes the state's sub-container create it, so the part's count
    // follows that of the state.
    void Inject(engine::Injector& injector) override { part = &injector.Resolve<Part>(); }
    void Start() override { StartTask(Watch()); }

    static inline int live = 0;
    static inline int taskFrames = 0;

  private:
    // Has no end of its own: it stops when the task is dropped together with its state. A
    // taskFrames that keeps rising therefore gives away a task that has outlived its state.
    engine::Task Watch() {
        for (;;) {
            ++taskFrames;
            // Hands control back until the next frame; without it the loop would never return.
            co_await engine::NextFrame{};
        }
    }
    Part* part = nullptr;
};

// A component of a state's sub-container, as a move state's own touch tracker is.
class Tracker : public engine::Component {
  public:
};

struct StateOwnership : StateMachineTest {
    // The base constructor has run by now, so the container and the machine exist and the binding
    // can be added to them.
    StateOwnership() {
        CountedState::live = 0;
        CountedState::taskFrames = 0;
        Part::live = 0;
        // Each activation gets a sub-container with one Part and one Tracker. Nothing asks for the
        // Tracker, so NonLazy is what gets it created.
        container.Bind<CountedState>().FromSubContainer([](engine::Container& sub) {
            sub.Bind<Part>().AsSingle();
            sub.Bind<Tracker>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
            sub.Bind<CountedState>().AsTransient();
        });
    }
    // Searches the loaded scenes, so it also finds a tracker whose sub-container has gone but
    // whose object was left behind.
    size_t Trackers() { return t.runtime.Scenes().FindObjectsOfType<Tracker>().size(); }
};

}  // namespace

// A level with a thousand attacks and covers must not keep a thousand states and their containers.
TEST_F(StateOwnership, AThousandActivationsLeaveOneStateAlive) {
    for (int i = 0; i < 1000; ++i) {
        machine->StartState<CountedState>();
        // Frames come after activations 0, 10, 20 and so on, so up to ten stopped states pile up
        // before a frame can release them. The extra frame after the loop clears the nine left
        // since activation 990.
        if (i % 10 == 0) t.Frame();
    }
    t.Frame();

    EXPECT_EQ(CountedState::live, 1);
    EXPECT_EQ(Part::live, 1);
    EXPECT_EQ(Trackers(), 1u);
    EXPECT_EQ(machine->LiveActivations(), 1u);
}

TEST_F(StateOwnership, AStoppedStateGoesAtTheNextFrameWithItsTasks) {
    machine->StartState<CountedState>();
    machine->StopState();
    EXPECT_EQ(CountedState::live, 1) << "kept until the call that stopped it has surely returned";
    // Taken after the stop, so any later rise comes from a task that is still running.
    const int framesBefore = CountedState::taskFrames;

    t.Frames(3);

    EXPECT_EQ(CountedState::live, 0);
    EXPECT_EQ(Part::live, 0);
    EXPECT_EQ(Trackers(), 0u);
    EXPECT_EQ(CountedState::taskFrames, framesBefore) << "the released state's task must not run on";
    EXPECT_EQ(machine->LiveActivations(), 0u);
}

TEST_F(StateOwnership, TheRunningStateAndItsTaskLiveOn) {
    machine->StartState<CountedState>();
    // The counterpart to the test above: the count has to rise by one per frame, which shows that
    // a standstill there is due to the release.
    const int framesBefore = CountedState::taskFrames;
    t.Frames(3);
    EXPECT_EQ(CountedState::live, 1);
    EXPECT_EQ(CountedState::taskFrames, framesBefore + 3);
}

// No frame passes between the two starts, so the first state is stopped but still held while the
// second runs. Destroying the machine's object has to free both at once.
TEST_F(StateOwnership, AMachineThatGoesTakesItsStatesWithIt) {
    machine->StartState<CountedState>();
    machine->StartState<CountedState>();
    engine::Runtime::Current()->DestroyImmediate(machine->gameObject());
    EXPECT_EQ(CountedState::live, 0);
    EXPECT_EQ(Part::live, 0);
}

TEST(StateTasks, AStateNoMachineMadeCannotRunTasks) {
    // Made directly on the stack, so no machine has given it anything to run tasks with, and
    // StartTask throws.
    struct Loose : game::AbstractState {
        void Start() override { StartTask(engine::Task{}); }
    };
    Loose loose;
    EXPECT_THROW(loose.Start(), std::logic_error);
}
