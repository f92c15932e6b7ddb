/*
 * Drives a ScreenController through its toggles in a small test world and checks its state,
 * events, promises and the order of its elements. A test makes the screen's object, adds elements,
 * sets the active flag and then calls FinishScreen(), so that the screen starts from that state
 * with those elements. Toggle() answers with a promise that is settled inside the call or stays
 * pending until frames are run. The fixture's journal and errors lists tell what happened in what
 * order. The last tests use HidableScreenController, which counts hides on top of the same
 * toggling.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "engine/scene/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/HidableScreenController.h"

using game::ScreenController;
using screens_testing::ScreenWorld;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Records what the screen looks like when its own pre- and post-toggle steps run.
class RecordingScreen : public ScreenController {
  public:
    struct Moment {
        bool showing, animating, interactable, objectActive;
    };
    std::vector<Moment> pre, post;

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override {
        // The snapshot is taken before the base step runs, so it holds the state in which the step
        // was entered. The base's promise is returned unchanged, so recording does not alter what
        // the toggle waits for.
        pre.push_back(Now());
        return ScreenController::OnPreToggle(toggle, instantly);
    }
    engine::Promise<> OnPostToggle(bool toggle, bool instantly) override {
        post.push_back(Now());
        return ScreenController::OnPostToggle(toggle, instantly);
    }

  private:
    Moment Now() const { return {IsShowing(), IsAnimating(), IsInteractable(), gameObject().ActiveSelf()}; }
};

struct IdleCase {
    // Passed to the name generator at the instantiation, so it may hold only letters, digits and
    // underscores and must differ from the suite's other cases.
    const char* name;
    bool startShown;
    bool screenActive;  // IsActive
    bool toggle;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const IdleCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenIdleToggle : public ScreenWorld, public testing::WithParamInterface<IdleCase> {};

}  // namespace

// Two reasons for doing nothing are covered: the screen is already in the asked state, or it is
// inactive, in which case even a real change is dropped. Both resolve rather than reject, so a
// caller chaining on the promise carries on.
TEST_P(ScreenIdleToggle, ResolvesAtOnceAndChangesNothing) {
    const IdleCase& c = GetParam();
    auto& object = MakeRect("Menu");
    AddElement(object, "Title");
    object.SetActive(c.startShown);
    auto& screen = FinishScreen(object);
    screen.SetIsActive(c.screenActive);
    int events = 0;
    screen.PreToggle.Subscribe([&](bool, bool) { ++events; });
    screen.PostToggle.Subscribe([&](bool, bool) { ++events; });

    const engine::Promise<> done = screen.Toggle(c.toggle, false, 1.f);

    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(object.ActiveSelf(), c.startShown);
    EXPECT_EQ(screen.IsShowing(), c.startShown);
    EXPECT_FALSE(screen.IsAnimating());
    // A started toggle would switch input off through a CanvasGroup on the object, so its absence
    // shows that the call returned before that step.
    EXPECT_EQ(object.GetComponent<engine::CanvasGroup>(), nullptr) << "the input flag was never touched";
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenIdleToggle,
                         testing::Values(IdleCase{"ShowAShownScreen", true, true, true},
                                         IdleCase{"HideAHiddenScreen", false, true, false},
                                         IdleCase{"ShowWhileInactive", false, false, true},
                                         IdleCase{"HideWhileInactive", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three answers are compared while the 0.3 s show runs: the opposite state is rejected, the same
// state resolves at once although the animation goes on, and the first promise still ends
// normally. A resolved promise therefore does not prove that the screen has stopped animating.
// Test names on ScreenWorld must be unique in the whole program, since TEST_F builds a class from
// fixture and name.
TEST_F(ScreenWorld, AToggleToTheOtherStateWhileAnimatingIsRejectedAndTheRunningOneGoesOn) {
    auto& object = MakeRect("Menu");
    auto& title = AddElement(object, "Title", 0.3f);
    object.SetActive(false);
    auto& screen = FinishScreen(object);

    const engine::Promise<> show = screen.Toggle(true, false, 1.f);
    // Three frames are 0.05 s, well short of the element's 0.3 s.
    Frames(3);
    const engine::Promise<> hide = screen.Toggle(false, false, 1.f);
    const engine::Promise<> again = screen.Toggle(true, false, 1.f);

    ASSERT_TRUE(hide.IsRejected());
    EXPECT_EQ(engine::PromiseRejections::Describe(hide.Error()), "Screen Menu is still animating.");
    EXPECT_TRUE(again.IsResolved()) << "same target state: answered at once";
    EXPECT_TRUE(screen.IsAnimating());
    // More than zero frames proves that the show was still pending after the refused hide.
    EXPECT_GT(FramesUntilSettled(show), 0);
    EXPECT_TRUE(show.IsResolved());
    EXPECT_TRUE(screen.IsShowing());
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_FLOAT_EQ(title.transform().LocalScale().x, 1.f);
}

TEST_F(ScreenWorld, AToggleWhenIdleWaitsForTheRunningToggleInsteadOfBeingRefused) {
    auto& object = MakeRect("Panel");
    AddElement(object, "Button", 0.3f);
    object.SetActive(false);
    auto& screen = FinishScreen(object);

    const engine::Promise<> show = screen.Toggle(true, false, 1.f);
    Frames(3);
    // Unlike Toggle(), this queues behind the show: it stays pending at first, and by the time it
    // settles the show has settled too.
    const engine::Promise<> hide = screen.ToggleWhenIdle(false, false);
    EXPECT_TRUE(hide.IsPending());
    FramesUntilSettled(hide);

    EXPECT_TRUE(show.IsResolved());
    EXPECT_TRUE(hide.IsResolved());
    EXPECT_FALSE(screen.IsShowing());
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_TRUE(errors.empty());
}

struct ProtocolCase {
    const char* name;
    bool toggle;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ProtocolCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenToggleProtocol : public ScreenWorld, public testing::WithParamInterface<ProtocolCase> {};

TEST_P(ScreenToggleProtocol, PreToggleSeesTheOldStateAndPostToggleAnInteractiveScreen) {
    const bool show = GetParam().toggle;
    auto& object = MakeRect("Menu");
    AddElement(object, "Title");
    // Starts in the opposite state; otherwise the toggle would be a no-op and neither step would
    // run.
    object.SetActive(!show);
    auto& screen = FinishScreen<RecordingScreen>(object);
    std::vector<bool> interactableWhileAnimating;

    const engine::Promise<> done = screen.Toggle(show, false, 1.f);
    // Read after the call and before any frame is run, since input must be off from the moment the
    // toggle starts.
    interactableWhileAnimating.push_back(screen.IsInteractable());
    FramesUntilSettled(done);

    ASSERT_EQ(screen.pre.size(), 1u);
    ASSERT_EQ(screen.post.size(), 1u);
    // Pre-toggle runs while the old state still holds and the animating flag is not yet set;
    // post-toggle runs once the flag is cleared and input is back. For Show, `showing` is false in
    // the first snapshot and true in the second.
    EXPECT_EQ(screen.pre[0].showing, !show);
    EXPECT_FALSE(screen.pre[0].animating);
    EXPECT_EQ(screen.post[0].showing, show);
    EXPECT_FALSE(screen.post[0].animating);
    EXPECT_TRUE(screen.post[0].interactable);
    EXPECT_EQ(screen.post[0].objectActive, show) << "on hide the screen is off before its post-toggle step";
    EXPECT_THAT(interactableWhileAnimating, ElementsAre(false));
    EXPECT_TRUE(done.IsResolved());
}

INSTANTIATE_TEST_SUITE_P(Directions, ScreenToggleProtocol,
                         testing::Values(ProtocolCase{"Show", true}, ProtocolCase{"Hide", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenWorld, ShowSnapsEveryElementHiddenFirstSoEachAnimatesInFromTheStart) {
    auto& object = MakeRect("Menu");
    auto& title = AddElement(object, "Title", 0.5f);
    object.SetActive(false);
    auto& screen = FinishScreen(object);
    // The element was left half-way in by someone else.
    title.Toggle(true, false, 1.f).Done();
    Frames(12);
    // 12 frames are 0.2 s of the 0.5 s animation. The value reached serves twice: as proof that
    // the element is off its start, and as the mark for the second run.
    const float leftAt = title.transform().LocalScale().x;
    ASSERT_GT(leftAt, 0.2f);

    screen.Toggle(true, false, 1.f).Done();
    // Read without running a frame: the reset to zero happens inside the call. After the same 12
    // frames the scale must match leftAt again; had it started from leftAt, it would already be
    // further along.
    EXPECT_FLOAT_EQ(title.transform().LocalScale().x, 0.f);
    Frames(12);
    EXPECT_NEAR(title.transform().LocalScale().x, leftAt, 1e-4f);
}

struct OrderCase {
    const char* name;
    bool hideInReverseOrder;
    std::vector<std::string> hideOrder;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenHideOrder : public ScreenWorld, public testing::WithParamInterface<OrderCase> {};

TEST_P(ScreenHideOrder, ElementsShowInListOrderAndHideInTheChosenOrderOneAfterAnother) {
    auto& object = MakeRect("Menu");
    for (const char* name : {"A", "B", "C"}) AddElement(object, name, 0.1f);
    auto& screen = FinishScreen(object);
    screen.hideInReverseOrder = GetParam().hideInReverseOrder;

    FramesUntilSettled(screen.Toggle(false, false, 1.f));
    std::vector<std::string> hidden;
    for (const auto& line : journal) {
        // Journal lines look like "C pre hide"; the first character is enough because the elements
        // have one-letter names.
        if (line.ends_with("pre hide")) hidden.push_back(line.substr(0, 1));
    }
    EXPECT_EQ(hidden, GetParam().hideOrder);
    // Each element starts only after the one before it has finished.
    EXPECT_THAT(std::vector<std::string>(journal.begin(), journal.begin() + 2),
                ElementsAre(GetParam().hideOrder[0] + " pre hide", GetParam().hideOrder[0] + " post hide"));

    // Emptied so that the hide's lines do not mix with the show's. The filter on "pre show" then
    // leaves out the hides of the reset pass.
    journal.clear();
    FramesUntilSettled(screen.Toggle(true, false, 1.f));
    std::vector<std::string> shown;
    for (const auto& line : journal) {
        if (line.ends_with("pre show")) shown.push_back(line.substr(0, 1));
    }
    // The reset pass hides all three at once first (instantly), then they show in order.
    EXPECT_THAT(shown, ElementsAre("A", "B", "C"));
}

INSTANTIATE_TEST_SUITE_P(Orders, ScreenHideOrder,
                         testing::Values(OrderCase{"Reversed", true, {"C", "B", "A"}},
                                         OrderCase{"ListOrder", false, {"A", "B", "C"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel stops blocking after 0.1 s but animates for 0.5 s. At 0.3 s the hide is past the
// blocking time and must still be pending with the object on; at 0.6 s the animation is over and
// the object goes off. Switching off at 0.1 s would cut the panel's animation short.
TEST_F(ScreenWorld, HideWaitsForNonBlockingElementsToReallyFinishBeforeSwitchingOff) {
    auto& object = MakeRect("Menu");
    auto& panel = AddElement(object, "Panel", 0.5f);
    panel.blocksCompletely = false;
    panel.blockDuration = 0.1f;
    auto& screen = FinishScreen(object);

    const engine::Promise<> hide = screen.Toggle(false, false, 1.f);
    Seconds(0.3f);
    EXPECT_TRUE(hide.IsPending());
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(panel.IsAnimating());
    Seconds(0.3f);
    EXPECT_TRUE(hide.IsResolved());
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
}

struct EmptyCase {
    const char* name;
    bool toggle;
    bool instantly;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const EmptyCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenWithoutElements : public ScreenWorld, public testing::WithParamInterface<EmptyCase> {};

// With nothing to animate, even a toggle asked for without `instantly` must finish inside the
// call, so no frames are run before the checks.
TEST_P(ScreenWithoutElements, TogglesInsideTheCall) {
    const EmptyCase& c = GetParam();
    auto& object = MakeRect("Fade");
    object.SetActive(!c.toggle);
    auto& screen = FinishScreen(object);

    const engine::Promise<> done = screen.Toggle(c.toggle, c.instantly, 1.f);

    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(object.ActiveSelf(), c.toggle);
    EXPECT_EQ(screen.IsShowing(), c.toggle);
    EXPECT_FALSE(screen.IsAnimating());
    EXPECT_TRUE(screen.IsInteractable());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenWithoutElements,
                         testing::Values(EmptyCase{"Show", true, false}, EmptyCase{"Hide", false, false},
                                         EmptyCase{"ShowInstantly", true, true},
                                         EmptyCase{"HideInstantly", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class ScreenInstantToggle : public ScreenWorld, public testing::WithParamInterface<EmptyCase> {};

TEST_P(ScreenInstantToggle, SetsEveryElementsEndPoseInsideTheCall) {
    const bool show = GetParam().toggle;
    auto& object = MakeRect("Menu");
    auto& a = AddElement(object, "A", 0.3f);
    auto& b = AddElement(object, "B", 0.3f);
    // B has a one-second delay each way and does not block; an instant toggle must skip the delay,
    // or B would still be in its old pose when checked.
    b.hasDelay = true;
    b.delayShow = b.delayHide = 1.f;
    b.blocksCompletely = false;
    object.SetActive(!show);
    auto& screen = FinishScreen(object);

    const engine::Promise<> done = screen.Toggle(show, true, 1.f);

    EXPECT_TRUE(done.IsResolved());
    EXPECT_EQ(object.ActiveSelf(), show);
    for (auto* element : {&a, &b}) {
        EXPECT_EQ(element->gameObject().ActiveSelf(), show);
        EXPECT_FLOAT_EQ(element->transform().LocalScale().x, show ? 1.f : 0.f);
        EXPECT_FALSE(element->IsAnimating());
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, ScreenInstantToggle,
                         testing::Values(EmptyCase{"Show", true, true}, EmptyCase{"Hide", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Input stays off while the screen animates, unless an element with enableInteractions turns it on
// as its own turn starts. Title runs from 0 to 0.3 s and Play from 0.3 to 0.6 s: at 0.15 s the
// screen is still locked, at 0.45 s Play is half-way and the screen takes input while animating.
TEST_F(ScreenWorld, AnElementThatEnablesInteractionsMakesTheScreenTouchableAsItStarts) {
    auto& object = MakeRect("Menu");
    AddElement(object, "Title", 0.3f);
    auto& button = AddElement(object, "Play", 0.3f);
    button.enableInteractions = true;
    object.SetActive(false);
    auto& screen = FinishScreen(object);

    const engine::Promise<> show = screen.Toggle(true, false, 1.f);
    Seconds(0.15f);
    EXPECT_FALSE(screen.IsInteractable());
    Seconds(0.3f);
    EXPECT_TRUE(screen.IsInteractable());
    EXPECT_TRUE(screen.IsAnimating());
    EXPECT_TRUE(show.IsPending());
}

// The element has a controller and no animator, so its toggles fail. The screen turns that failure
// into log entries and resolves, so callers see no rejection for a broken element, and the
// animating flag and input are put back for the next toggle.
TEST_F(ScreenWorld, AFailingElementIsLoggedTheToggleStillResolvesAndTheScreenStaysUsable) {
    auto& object = MakeRect("Menu");
    auto& broken = MakeRect("Broken", &object);
    broken.AddComponent<game::ScreenElementController>();
    object.SetActive(false);
    auto& screen = FinishScreen(object);

    const engine::Promise<> show = screen.Toggle(true, false, 1.f);

    EXPECT_TRUE(show.IsResolved());
    // Once from the reset pass (results ignored), once from the show itself,
    // whose failure ends the screen's chain.
    EXPECT_THAT(errors, ElementsAre("[ScreenElementController] Error in Broken:",
                                    HasSubstr("'Broken' has no screen element animator"),
                                    "[ScreenElementController] Error in Broken:",
                                    HasSubstr("'Broken' has no screen element animator"),
                                    "[ScreenController] Menu 'Broken' has no screen element animator"));
    EXPECT_FALSE(screen.IsAnimating());
    EXPECT_TRUE(screen.IsInteractable());
    // Comes after the check on errors, since it toggles the broken element again and could add to
    // the list.
    EXPECT_TRUE(screen.Toggle(false, true, 1.f).IsResolved());
}

// B is a descendant of both screens and must be listed by Inner alone; listed by Outer as well, it
// would be driven by two screens. C is switched off before the gathering and still has to be
// found, or its screen could not show it.
TEST_F(ScreenWorld, ElementsAreGatheredByTheirNearestScreenInactiveOnesIncluded) {
    auto& outer = MakeRect("Outer");
    auto& a = AddElement(outer, "A");
    auto& inner = MakeRect("Inner", &outer);
    auto& b = AddElement(inner, "B");
    auto& c = AddElement(outer, "C");
    c.gameObject().SetActive(false);
    auto& innerScreen = FinishScreen(inner);
    auto& outerScreen = FinishScreen(outer);

    std::vector<game::ScreenElementController*> outerElements, innerElements;
    for (const auto& e : outerScreen.Elements()) outerElements.push_back(e.Get());
    for (const auto& e : innerScreen.Elements()) innerElements.push_back(e.Get());
    EXPECT_THAT(outerElements, ElementsAre(&a, &c));
    EXPECT_THAT(innerElements, ElementsAre(&b));
}

TEST_F(ScreenWorld, AFrameTaskCanWaitForAToggleToComplete) {
    struct Waiter : engine::Component {
        bool resumed = false;
        // The screen is a reference kept across the suspension, so it has to outlive the task.
        engine::Task Wait(const ScreenController& screen) {
            co_await screen.WaitForCompletion();
            resumed = true;
        }
    };
    auto& object = MakeRect("Menu");
    AddElement(object, "Title", 0.3f);
    object.SetActive(false);
    auto& screen = FinishScreen(object);
    auto& waiter = t.Create("Waiter").AddComponent<Waiter>();

    const engine::Promise<> show = screen.Toggle(true, false, 1.f);
    // Started after the toggle, so that there is a running toggle to wait for.
    waiter.StartTask(waiter.Wait(screen));
    Seconds(0.1f);
    EXPECT_FALSE(waiter.resumed);
    FramesUntilSettled(show);
    // One more frame after the promise settles gives the task its turn to resume.
    Frames(1);
    EXPECT_TRUE(waiter.resumed);
}

// The text names the next action, not the present state: a shown screen offers hide. The screen
// has no elements, so ToggleButton() finishes inside the call and no frames are needed.
TEST_F(ScreenWorld, TheDebugButtonFlipsTheScreenAndNamesWhatItWillDo) {
    auto& object = MakeRect("Menu");
    auto& screen = FinishScreen(object);
    EXPECT_EQ(screen.PlayButtonText(), "Play ► hide");
    screen.ToggleButton();
    EXPECT_FALSE(screen.IsShowing());
    EXPECT_EQ(screen.PlayButtonText(), "Play ► show");
}

namespace {

struct CountedHideStep {
    enum Op { Hide, Unhide } op;
    bool shownAfter;
};

struct CountedHideCase {
    const char* name;
    bool startShown;
    std::vector<CountedHideStep> steps;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const CountedHideCase& c, std::ostream* os) {
    *os << c.name;
}

class CountedHide : public ScreenWorld, public testing::WithParamInterface<CountedHideCase> {};

}  // namespace

// A TryHide() on a screen that is already hidden is not counted. In
// TwoHidesThenTheFirstUnhideShows the first hide takes the count from 0 to 1, the second finds the
// screen hidden and leaves it at 1, and the first unhide brings it to 0 and shows the screen. A
// surplus unhide changes nothing, and a screen that was hidden from the start stays hidden.
TEST_P(CountedHide, HidesOnTheFirstCountedHideAndShowsWhenTheCountIsBackToZero) {
    const CountedHideCase& c = GetParam();
    auto& object = MakeRect("Banner");
    AddElement(object, "Panel");
    object.SetActive(c.startShown);
    auto& screen = FinishScreen<game::HidableScreenController>(object);

    for (size_t i = 0; i < c.steps.size(); ++i) {
        const auto& step = c.steps[i];
        const engine::Promise<> done =
            step.op == CountedHideStep::Hide ? screen.TryHide() : screen.TryUnhide();
        EXPECT_TRUE(done.IsResolved()) << "step " << i << ": counted hides are instant";
        EXPECT_EQ(screen.IsShowing(), step.shownAfter) << "step " << i;
        EXPECT_EQ(object.ActiveSelf(), step.shownAfter) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountedHide,
    testing::Values(CountedHideCase{"TwoHidesThenTheFirstUnhideShows",
                                    true,
                                    {{CountedHideStep::Hide, false},
                                     {CountedHideStep::Hide, false},
                                     {CountedHideStep::Unhide, true},
                                     {CountedHideStep::Unhide, true}}},
                    CountedHideCase{"AHiddenScreenDoesNotCount",
                                    false,
                                    {{CountedHideStep::Hide, false}, {CountedHideStep::Unhide, false}}},
                    CountedHideCase{"UnhideWithoutHideDoesNothing", true, {{CountedHideStep::Unhide, true}}},
                    CountedHideCase{"HideUnhideHide",
                                    true,
                                    {{CountedHideStep::Hide, false},
                                     {CountedHideStep::Unhide, true},
                                     {CountedHideStep::Hide, false}}}),
    [](const auto& info) { return std::string(info.param.name); });
