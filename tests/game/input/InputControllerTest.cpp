/*
 * Checks which fingers the input controller counts as touches and what it reports for them: Touch
 * events, positions, movement per frame, promises and queued callbacks. A finger counts if it
 * lands on the joystick area, so the tests put fingers either there or on the button. Changes to a
 * finger are followed by at least one frame before the result is read. The log keeps the events in
 * order, so the tests can check repeats as well as the final state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "JoystickWorld.h"
#include "game/input/InputController.h"
#include "game/input/TouchEventProvider.h"

namespace {

using engine::vec2;
using input_testing::JoystickWorld;
using input_testing::kButtonCenter;
using input_testing::kDpi;

// Two different points on the joystick area, so that a position or a delta tells which finger it
// came from.
constexpr vec2 kOnArea{300.f, 800.f};
constexpr vec2 kOnAreaToo{800.f, 900.f};

// Records every Touch event of a controller.
struct TouchLog {
    std::vector<bool> events;
    // The callback keeps a pointer to this log, so the log must stay where it was built for as
    // long as events can fire.
    explicit TouchLog(game::InputController& controller) {
        controller.Touch.Subscribe([this](bool touching) { events.push_back(touching); });
    }
};

class InputControllerTest : public testing::Test {
  protected:
    JoystickWorld world;
    // Members are built in this order: the world first, then the controller added to it, then the
    // log that subscribes to the controller before any finger lands.
    game::InputController& controller = world.AddInputController();
    TouchLog log{controller};
};

TEST_F(InputControllerTest, TouchOnTheJoystickAreaCountsUntilItLifts) {
    world.Down(1, kOnArea);
    world.Frame();
    EXPECT_TRUE(controller.IsTouching());
    EXPECT_EQ(log.events, std::vector<bool>{true});
    EXPECT_EQ(controller.GetTouchPosition(), kOnArea);

    world.Up(1, kOnArea);
    world.Frame();
    world.Frame();
    EXPECT_FALSE(controller.IsTouching());
    EXPECT_EQ(log.events, (std::vector<bool>{true, false}));
}

TEST_F(InputControllerTest, TouchThatLandsOnAButtonNeverCounts) {
    world.Down(1, kButtonCenter);
    world.Frames(3);
    // The landing point decides. Sliding from the button onto the joystick area does not turn the
    // finger into a touch that counts.
    world.Move(1, kOnArea);
    world.Frames(3);
    world.Up(1, kOnArea);
    world.Frames(2);
    EXPECT_FALSE(controller.IsTouching());
    EXPECT_TRUE(log.events.empty());
}

TEST(InputControllerWithoutFilter, NothingEverCountsAsATouch) {
    JoystickWorld world;
    game::InputController& controller = world.AddInputController(false);
    TouchLog log(controller);
    world.Down(1, kOnArea);
    world.Frames(3);
    EXPECT_FALSE(controller.IsTouching());
    // The finger is still listed among the touches. Without the filter it is just not accepted, so
    // no event fires.
    EXPECT_EQ(controller.GetTouches().size(), 1u);
    EXPECT_TRUE(log.events.empty());
}

TEST_F(InputControllerTest, SecondFingerStartsAgainAndTouchEndsOnlyWhenNoFingerRemains) {
    world.Down(1, kOnArea);
    world.Frame();
    world.Down(2, kOnAreaToo);
    world.Frame();
    // The event fires with true again for the second finger, although touching was already on.
    // Subscribers can therefore see several trues before one false.
    EXPECT_EQ(log.events, (std::vector<bool>{true, true}));

    world.Up(2, kOnAreaToo);
    world.Frames(2);
    EXPECT_TRUE(controller.IsTouching());
    EXPECT_EQ(log.events, (std::vector<bool>{true, true}));

    world.Up(1, kOnArea);
    world.Frames(2);
    EXPECT_FALSE(controller.IsTouching());
    EXPECT_EQ(log.events, (std::vector<bool>{true, true, false}));
}

TEST_F(InputControllerTest, BothFingersLiftingTogetherEndTouchingOnce) {
    world.Down(1, kOnArea);
    world.Down(2, kOnAreaToo);
    world.Frame();
    world.Up(1, kOnArea);
    world.Up(2, kOnAreaToo);
    world.Frames(3);
    // Both fingers land in one frame and still give one true each, while their common lift gives a
    // single false.
    EXPECT_EQ(log.events, (std::vector<bool>{true, true, false}));
}

TEST_F(InputControllerTest, FrameDeltaIsInInchesZeroOnTheFirstFrameAndAfterLifting) {
    world.Down(1, kOnArea);
    world.Frame();
    EXPECT_EQ(controller.FrameDelta(), vec2(0.f));

    // kDpi pixels are one inch, so this move is 1 inch to the right and half an inch down.
    world.Move(1, kOnArea + vec2(kDpi, -kDpi / 2.f));
    world.Frame();
    EXPECT_FLOAT_EQ(controller.FrameDelta().x, 1.f);
    EXPECT_FLOAT_EQ(controller.FrameDelta().y, -0.5f);

    // The finger holds still for this frame, so the delta falls back to zero instead of keeping
    // the last movement.
    world.Frame();
    EXPECT_EQ(controller.FrameDelta(), vec2(0.f));

    // Moving once more gives the lift a fresh delta to clear.
    world.Move(1, kOnArea);
    world.Frame();
    world.Up(1, kOnArea);
    world.Frames(2);
    EXPECT_EQ(controller.FrameDelta(), vec2(0.f));
}

TEST_F(InputControllerTest, RemainingFingerTakesOverIndexZeroMeasuredFromTheLiftedFinger) {
    world.Down(1, kOnArea);
    world.Frame();
    world.Down(2, kOnAreaToo);
    world.Frame();
    world.Up(1, kOnArea);
    // In the frame of the lift, finger 1 still holds index 0. It drops out in the next frame and
    // finger 2 moves up.
    world.Frame();
    world.Frame();

    ASSERT_EQ(controller.GetTouches().size(), 1u);
    EXPECT_EQ(controller.GetTouches()[0].Index(), 0);
    EXPECT_EQ(controller.GetTouches()[0].Position(), kOnAreaToo);
    EXPECT_EQ(log.events, (std::vector<bool>{true, true}));
    // Index 0 passes from one finger to the other, so the delta is the gap between them, 500 by
    // 100 pixels in inches, though neither finger moved.
    EXPECT_FLOAT_EQ(controller.FrameDelta().x, (kOnAreaToo.x - kOnArea.x) / kDpi);
    EXPECT_FLOAT_EQ(controller.FrameDelta().y, (kOnAreaToo.y - kOnArea.y) / kDpi);
}

TEST_F(InputControllerTest, SingleTouchPromiseIsResolvedAtOnceWhileTouching) {
    world.Down(1, kOnArea);
    world.Frame();
    bool resolved = false;
    // No frame runs between the request and the check, so the callback has to run within this
    // statement.
    controller.OnSingleTouch().Then([&resolved] { resolved = true; }).Done();
    EXPECT_TRUE(resolved);
}

TEST_F(InputControllerTest, SingleTouchPromiseWaitsForTheNextAcceptedTouch) {
    bool resolved = false;
    controller.OnSingleTouch().Then([&resolved] { resolved = true; }).Done();
    // A finger on the button is not accepted, so it must leave the promise waiting.
    world.Down(1, kButtonCenter);
    world.Frames(2);
    EXPECT_FALSE(resolved);
    world.Up(1, kButtonCenter);
    world.Frames(2);

    world.Down(2, kOnArea);
    world.Frame();
    EXPECT_TRUE(resolved);
}

TEST_F(InputControllerTest, QueuedCallbacksRunOnceInOrderAndSkipEmptyEntries) {
    std::vector<int> calls;
    controller.OnSingleTouch([&calls] { calls.push_back(1); });
    // Calling an empty std::function throws, so the entry has to be skipped without holding up the
    // callback queued after it.
    controller.OnSingleTouch(std::function<void()>{});
    controller.OnSingleTouch([&calls] { calls.push_back(2); });
    world.Down(1, kOnArea);
    world.Frames(3);
    world.Up(1, kOnArea);
    world.Frames(2);
    // A second touch shows that the queue was emptied by the first. Otherwise the calls would read
    // 1, 2, 1, 2.
    world.Down(1, kOnArea);
    world.Frames(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(InputControllerTest, HiddenJoystickAreaForgetsItsPressAndTouchingEnds) {
    world.Down(1, kOnArea);
    world.Frame();
    ASSERT_TRUE(controller.IsTouching());
    // The finger stays down. Hiding the area is enough to make the filter drop the press, and the
    // controller then ends touching with a single false.
    world.area->SetActive(false);
    world.Frame();
    EXPECT_FALSE(world.filter->IsTouching());
    EXPECT_FALSE(controller.IsTouching());
    EXPECT_EQ(log.events, (std::vector<bool>{true, false}));
}

TEST(TouchEventProviderTest, PointerDownOnItsSurfaceFiresTheEvent) {
    JoystickWorld world;
    auto& provider = world.button->gameObject().AddComponent<game::TouchEventProvider>();
    int downs = 0;
    provider.PointerDown.Subscribe([&downs] { ++downs; });
    world.Down(1, kOnArea);
    world.Frame();
    EXPECT_EQ(downs, 0);
    // Finger 1 is still held on the area, so a second finger is needed to press the button.
    world.Down(2, kButtonCenter);
    world.Frame();
    EXPECT_EQ(downs, 1);
}

}  // namespace
