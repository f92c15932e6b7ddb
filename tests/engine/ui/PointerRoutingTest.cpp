/*
 * Checks which object receives a pointer and what it does with it. Simulated fingers go down, move
 * and up on a scene's input, with a frame after each step so that the events are delivered. The
 * routing tests put a recorder on each square, all writing to one journal, so the journal shows
 * both the receivers and their order. Further tests cover groups that let pointers through,
 * buttons that may or may not be used, and toggles with their check mark.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::vec2;

// Writes "name:Event" for every pointer event its object receives.
class Recorder : public engine::Component, public engine::PointerHandler {
  public:
    // Must be set before the first event arrives, since Note writes through it; the fixture's
    // Record does so as it adds the component.
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(const engine::PointerEvent&) override { Note("Down"); }
    void OnPointerUp(const engine::PointerEvent&) override { Note("Up"); }
    void OnPointerClick(const engine::PointerEvent&) override { Note("Click"); }
    void OnDrag(const engine::PointerEvent&) override { Note("Drag"); }

  private:
    void Note(const char* e) { journal->push_back(gameObject().Name() + ":" + e); }
};

// Two overlapping squares on a 1080 x 1920 screen: "Below" centred at the
// screen centre, "Above" (a later sibling, so drawn on top) 100 units right.
class PointerRouting : public testing::Test {
  protected:
    ui_testing::UiScene scene;
    std::vector<std::string> journal;
    engine::Image* below = nullptr;
    engine::Image* above = nullptr;
    // On x, Below covers 390..690 and Above 490..790; both cover 810..1110 on y. So 590 lies in
    // both, 400 only in Below and 760 only in Above.
    const vec2 overlap{590.f, 960.f};
    const vec2 belowOnly{400.f, 960.f};
    const vec2 aboveOnly{760.f, 960.f};

    void SetUp() override {
        below = &scene.Box("Below", {0, 0}, {300, 300});
        above = &scene.Box("Above", {100, 0}, {300, 300});
        Record(*below);
        Record(*above);
    }
    // Adds a recorder to the object that owns the given component and ties it to the shared
    // journal.
    void Record(engine::Component& on) { on.gameObject().AddComponent<Recorder>().journal = &journal; }
};

// A tap gives its target Down, Up and Click in that order, and the square underneath hears
// nothing. A tap outside both squares reaches nobody.
TEST_F(PointerRouting, TapGoesToTheTopmostTarget) {
    scene.Tap(overlap);
    EXPECT_EQ(journal, (std::vector<std::string>{"Above:Down", "Above:Up", "Above:Click"}));
    journal.clear();
    scene.Tap(belowOnly);
    EXPECT_EQ(journal, (std::vector<std::string>{"Below:Down", "Below:Up", "Below:Click"}));
    journal.clear();
    scene.Tap({100.f, 100.f});
    EXPECT_TRUE(journal.empty());
}

// The object pressed first keeps the finger: Drag and Up go to Above although the finger is over
// Below by then. Without the release over Above there is no Click, and Below gets no event at all.
TEST_F(PointerRouting, ReleasingElsewhereIsNoClick) {
    scene.input.FingerDown(1, aboveOnly);
    scene.t.Frame();
    scene.input.FingerMove(1, belowOnly);
    scene.t.Frame();
    scene.input.FingerUp(1, belowOnly);
    scene.t.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Above:Down", "Above:Drag", "Above:Up"}));
}

// The fingers are told apart by their ids. The second is released first and still clicks Above,
// while the first keeps its press on Below until its own release.
TEST_F(PointerRouting, EachFingerIsRoutedOnItsOwn) {
    scene.input.FingerDown(1, belowOnly);
    scene.input.FingerDown(2, aboveOnly);
    scene.t.Frame();
    scene.input.FingerUp(2, aboveOnly);
    scene.t.Frame();
    scene.input.FingerUp(1, belowOnly);
    scene.t.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Below:Down", "Above:Down", "Above:Up", "Above:Click",
                                                 "Below:Up", "Below:Click"}));
}

TEST_F(PointerRouting, InvisibleTargetsStillCatchPointersButNonTargetsDoNot) {
    // Alpha 0 hides the square but it still catches the tap. Only raycastTarget decides that, and
    // with it off the same tap falls through to Below.
    above->color.a = 0.f;
    scene.Tap(overlap);
    EXPECT_EQ(journal.front(), "Above:Down");
    journal.clear();
    above->raycastTarget = false;
    scene.Tap(overlap);
    EXPECT_EQ(journal.front(), "Below:Down");
}

TEST_F(PointerRouting, EventsGoToTheNearestHandlerAboveTheHitGraphic) {
    // An icon without a handler of its own, drawn over the centre of Above.
    scene.Box("Icon", {0, 0}, {50, 50}, &above->transform());
    // This is x 660. Above is centred at 640, so the icon covers 615..665 and is hit first. It has
    // no handler, and the event goes up to its parent Above.
    scene.Tap(aboveOnly + vec2(-100.f, 0.f));
    EXPECT_EQ(journal.front(), "Above:Down");
}

// The popup covers the point on a canvas of its own. With sorting order 5 it is hit before the
// scene's canvas, with -5 after it, whatever the order in which the canvases were created.
TEST_F(PointerRouting, HigherCanvasIsOnTop) {
    auto& overlay = scene.t.Create("Overlay");
    auto& canvas = overlay.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 5;
    Record(scene.Box("Popup", {0, 0}, {1000, 1000}, &overlay.transform()));
    scene.Tap(overlap);
    EXPECT_EQ(journal.front(), "Popup:Down");
    canvas.sortingOrder = -5;
    journal.clear();
    scene.Tap(overlap);
    EXPECT_EQ(journal.front(), "Above:Down");
}

// Where the group sits, whether it blocks, and the name of the square that must get the tap at the
// overlap.
struct GroupCase {
    const char* name;
    bool onParent;  // the group sits on a parent of "Above" rather than on it
    bool blocksRaycasts;
    const char* receiver;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class CanvasGroupRaycasts : public PointerRouting, public testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupRaycasts, DecideWhoReceivesThePointer) {
    engine::GameObject* holder = &above->gameObject();
    if (GetParam().onParent) {
        auto& parent = scene.Element("Group");
        // The parent is stretched across the canvas by its anchors, which keeps its centre at the
        // screen's centre. Above is placed relative to that, so it still covers the overlap after
        // moving under the parent.
        parent.GetComponent<engine::RectTransform>()->anchorMax = {1, 1};
        parent.GetComponent<engine::RectTransform>()->anchorMin = {0, 0};
        above->transform().SetParent(&parent.transform(), false);
        holder = &parent;
    }
    holder->AddComponent<engine::CanvasGroup>().blocksRaycasts = GetParam().blocksRaycasts;
    scene.Tap(overlap);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), std::string(GetParam().receiver) + ":Down");
}

// A group that does not block hides its own object and the objects below it from pointers, so the
// tap reaches Below. The answer is the same whether the group is on the target or on its parent.
INSTANTIATE_TEST_SUITE_P(Ui, CanvasGroupRaycasts,
                         testing::Values(GroupCase{"BlockingGroupOnTarget", false, true, "Above"},
                                         GroupCase{"PassThroughGroupOnTarget", false, false, "Below"},
                                         GroupCase{"PassThroughGroupOnParent", true, false, "Below"},
                                         GroupCase{"BlockingGroupOnParent", true, true, "Above"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One combination of the three switches that can stop a click. The click count also tells the test
// which tint to expect: normal for 1, disabled for 0.
struct ButtonCase {
    const char* name;
    bool buttonInteractable;
    bool groupInteractable;
    bool active;
    int clicks;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonClicks : public testing::TestWithParam<ButtonCase> {};

// Puts a button inside a panel with a group and taps it once. The button's own flag, the group's
// flag and the object being active must all be true for the click to be raised.
TEST_P(ButtonClicks, OnlyWhenEverythingAboveAllowsIt) {
    ui_testing::UiScene scene;
    auto& panel = scene.Element("Panel");
    panel.GetComponent<engine::RectTransform>()->sizeDelta = {600, 600};
    panel.AddComponent<engine::CanvasGroup>().interactable = GetParam().groupInteractable;
    auto& image = scene.Box("Play", {0, 0}, {300, 120}, &panel.transform());
    auto& button = image.gameObject().AddComponent<engine::Button>();
    button.interactable = GetParam().buttonInteractable;
    image.gameObject().SetActive(GetParam().active);
    int clicks = 0;
    button.Click.Subscribe([&] { ++clicks; });
    scene.Tap({540.f, 960.f});
    EXPECT_EQ(clicks, GetParam().clicks);
    // One more frame lets the button bring its tint up to date before it is read. An inactive
    // button's tint is not checked.
    scene.t.Frame();
    // The button shows whether it can be used.
    if (GetParam().active) {
        EXPECT_EQ(image.Tint(), GetParam().clicks ? button.normalColor : button.disabledColor);
    }
}

INSTANTIATE_TEST_SUITE_P(Ui, ButtonClicks,
                         testing::Values(ButtonCase{"Interactable", true, true, true, 1},
                                         ButtonCase{"Disabled", false, true, true, 0},
                                         ButtonCase{"GroupNotInteractable", true, false, true, 0},
                                         ButtonCase{"Inactive", true, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The finger stays down across a frame, so the pressed state and its colour can be seen in
// between; the normal colour is back in the frame after the release.
TEST(ButtonLook, PressedWhileHeld) {
    ui_testing::UiScene scene;
    auto& image = scene.Box("Play", {0, 0}, {300, 120});
    auto& button = image.gameObject().AddComponent<engine::Button>();
    scene.input.FingerDown(1, {540.f, 960.f});
    scene.t.Frame();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(image.Tint(), button.pressedColor);
    scene.input.FingerUp(1, {540.f, 960.f});
    scene.t.Frame();
    EXPECT_EQ(image.Tint(), button.normalColor);
}

TEST(ToggleClicks, FlipTheValueAndShowTheCheckMark) {
    ui_testing::UiScene scene;
    auto& background = scene.Box("Vibration", {0, 0}, {120, 120});
    auto& check = scene.Box("Check", {0, 0}, {80, 80}, &background.transform());
    // The check mark lies over the centre, where the taps land. As it is no target, the background
    // with the toggle on it is hit directly.
    check.raycastTarget = false;
    auto& toggle = background.gameObject().AddComponent<engine::Toggle>();
    toggle.graphic = engine::Ref<engine::Graphic>(&check);
    std::vector<bool> changes;
    toggle.ValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    // The toggle starts on, so the first tap turns it off and hides the check mark and the second
    // brings both back. The event passes the new value, hence false, then true.
    scene.Tap({540.f, 960.f});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    scene.Tap({540.f, 960.f});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // The first call changes the value without an event, and the second then finds it already
    // false. Neither may add to the two recorded changes.
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);
    EXPECT_EQ(changes.size(), 2u) << "no event without a change";
}

}  // namespace
