/*
 * Feeds raw mouse, finger, key and screen events into an Input and checks what a game would read
 * from it. Touches need a frame: events fed in between show up in the touch list when the test
 * runtime runs its next frame, so those tests create the runtime before the Input. Held keys and
 * screen data can be read back at once and need no runtime. The touch and steering tests run over
 * tables, where a new case is one more row.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/TestRuntime.h"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::vec2;

// What one touch should look like in one frame.
struct Seen {
    // The small id given out by Input, not the one passed to FingerDown: finger 7 is expected as
    // 0.
    int fingerId;
    TouchPhase phase;
    vec2 position;
    // Change since the frame before; rows that leave it out expect no movement.
    vec2 delta{0.f};
};

// Events fed before a frame, then the touch list that frame must show (index = list position).
struct Step {
    // May be null for a frame without events, as when a resting touch turns Stationary.
    std::function<void(Input&)> feed;
    std::vector<Seen> expected;
};

struct TouchCase {
    // Becomes the end of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TouchCase.
void PrintTo(const TouchCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchSequences : public testing::TestWithParam<TouchCase> {};

TEST_P(TouchSequences, BecomeTouchesWithStableFingerIds) {
    testing_support::TestRuntime t;
    Input input;
    int frame = 0;
    for (const Step& step : GetParam().steps) {
        // Calling an empty std::function throws, so quiet frames have to be skipped here.
        if (step.feed) step.feed(input);
        t.Frame();
        ++frame;
        // Stops the case on a wrong count, so the loop below never asks for a touch past the end
        // of the list.
        ASSERT_EQ(input.TouchCount(), static_cast<int>(step.expected.size())) << "frame " << frame;
        for (size_t i = 0; i < step.expected.size(); ++i) {
            const auto& touch = input.GetTouch(static_cast<int>(i));
            const Seen& want = step.expected[i];
            // The index follows the position in the list, while fingerId stays with its contact
            // when earlier touches drop out.
            EXPECT_EQ(touch.index, static_cast<int>(i)) << "frame " << frame;
            EXPECT_EQ(touch.fingerId, want.fingerId) << "frame " << frame << " touch " << i;
            EXPECT_EQ(touch.phase, want.phase) << "frame " << frame << " touch " << i;
            // Exact comparison works because the test points are whole numbers, whose differences
            // a float holds exactly.
            EXPECT_EQ(touch.position, want.position) << "frame " << frame << " touch " << i;
            EXPECT_EQ(touch.deltaPosition, want.delta) << "frame " << frame << " touch " << i;
        }
    }
}

// Neighbouring points differ by (200, 200), so B - A and C - B are the same delta.
const vec2 A{100.f, 200.f};
const vec2 B{300.f, 400.f};
const vec2 C{500.f, 600.f};

// Each step reads as {events, {touches in the next frame}}. In the LaterFinger case fingers 11 and
// 22 get ids 0 and 1; once 11 has ended and dropped out, 22 stands at index 0 but still has id 1.
// In the last case a second down for finger 4 counts as a move from A to B and starts no new
// touch.
INSTANTIATE_TEST_SUITE_P(
    Input, TouchSequences,
    testing::Values(TouchCase{"MouseIsTouchZero",
                              {{[](Input& in) { in.MouseButton(true, A); }, {{0, TouchPhase::Began, A}}},
                               {[](Input& in) { in.MouseMove(B); }, {{0, TouchPhase::Moved, B, B - A}}},
                               {nullptr, {{0, TouchPhase::Stationary, B}}},
                               {[](Input& in) { in.MouseButton(false, B); }, {{0, TouchPhase::Ended, B}}},
                               {nullptr, {}}}},
                    TouchCase{"MouseMovesWithoutButtonAreNoTouch",
                              {{[](Input& in) { in.MouseMove(A); }, {}},
                               {[](Input& in) { in.MouseButton(false, A); }, {}}}},
                    TouchCase{"TapBetweenTwoFramesStillBeginsAndEnds",
                              {{[](Input& in) {
                                    // Both events fall into one gap, yet the touch needs two
                                    // frames: it begins in the first, ends in the second and is
                                    // gone in the third.
                                    in.FingerDown(7, A);
                                    in.FingerUp(7, A);
                                },
                                {{0, TouchPhase::Began, A}}},
                               {nullptr, {{0, TouchPhase::Ended, A}}},
                               {nullptr, {}}}},
                    TouchCase{"LaterFingerTakesOverTheIndexButKeepsItsId",
                              {{[](Input& in) { in.FingerDown(11, A); }, {{0, TouchPhase::Began, A}}},
                               {[](Input& in) { in.FingerDown(22, B); },
                                {{0, TouchPhase::Stationary, A}, {1, TouchPhase::Began, B}}},
                               {[](Input& in) { in.FingerUp(11, A); },
                                {{0, TouchPhase::Ended, A}, {1, TouchPhase::Stationary, B}}},
                               {nullptr, {{1, TouchPhase::Stationary, B}}}}},
                    TouchCase{"FreedFingerIdIsReused",
                              {{[](Input& in) {
                                    // Fingers 1 and 2 get ids 0 and 1. When finger 3 arrives after
                                    // finger 1 has gone, it takes the freed id 0 but is listed
                                    // behind finger 2, so the list is not sorted by id.
                                    in.FingerDown(1, A);
                                    in.FingerDown(2, B);
                                },
                                {{0, TouchPhase::Began, A}, {1, TouchPhase::Began, B}}},
                               {[](Input& in) { in.FingerUp(1, A); },
                                {{0, TouchPhase::Ended, A}, {1, TouchPhase::Stationary, B}}},
                               {[](Input& in) { in.FingerDown(3, C); },
                                {{1, TouchPhase::Stationary, B}, {0, TouchPhase::Began, C}}}}},
                    TouchCase{"MouseAndFingerTogether",
                              {{[](Input& in) {
                                    // The finger comes first and takes id 0, so the mouse gets 1
                                    // here. Its release at C, with no move before it, still
                                    // reports the way from B as the delta.
                                    in.FingerDown(5, A);
                                    in.MouseButton(true, B);
                                },
                                {{0, TouchPhase::Began, A}, {1, TouchPhase::Began, B}}},
                               {[](Input& in) { in.MouseButton(false, C); },
                                {{0, TouchPhase::Stationary, A}, {1, TouchPhase::Ended, C, C - B}}}}},
                    TouchCase{"LostFocusCancelsEveryContact",
                              {{[](Input& in) {
                                    // After CancelAll both contacts show for one more frame as
                                    // Canceled, at their last positions, and then leave the list.
                                    in.FingerDown(5, A);
                                    in.MouseButton(true, B);
                                },
                                {{0, TouchPhase::Began, A}, {1, TouchPhase::Began, B}}},
                               {[](Input& in) { in.CancelAll(); },
                                {{0, TouchPhase::Canceled, A}, {1, TouchPhase::Canceled, B}}},
                               {nullptr, {}}}},
                    TouchCase{"UnknownFingerEventsAreIgnored",
                              {{[](Input& in) {
                                    // No down came for finger 9, so neither event may create a
                                    // touch.
                                    in.FingerMove(9, A);
                                    in.FingerUp(9, A);
                                },
                                {}}}},
                    TouchCase{
                        "RepeatedDownIsAMove",
                        {{[](Input& in) { in.FingerDown(4, A); }, {{0, TouchPhase::Began, A}}},
                         {[](Input& in) { in.FingerDown(4, B); }, {{0, TouchPhase::Moved, B, B - A}}}}}),
    [](const testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

struct SteeringCase {
    const char* name;
    std::vector<Key> held;
    vec2 expected;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const SteeringCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyboardSteering : public testing::TestWithParam<SteeringCase> {};

TEST_P(KeyboardSteering, GivesTheJoystickVector) {
    // Keys act at once, so the vector is read without running a frame.
    Input input;
    for (Key k : GetParam().held) input.SetKey(k, true);
    const vec2 v = input.Steering();
    EXPECT_NEAR(v.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(v.y, GetParam().expected.y, 1e-5f);
}

// One over the square root of two: W and D add up to (1, 1), which is scaled down to length 1.
const float kDiagonal = 0.70710678f;

// Opposite keys cancel per axis and doubled keys count once: W, S and Right give (1, 0), and W
// with Up gives (0, 1), not (0, 2).
INSTANTIATE_TEST_SUITE_P(
    Input, KeyboardSteering,
    testing::Values(SteeringCase{"None", {}, {0, 0}}, SteeringCase{"W", {Key::W}, {0, 1}},
                    SteeringCase{"S", {Key::S}, {0, -1}}, SteeringCase{"A", {Key::A}, {-1, 0}},
                    SteeringCase{"D", {Key::D}, {1, 0}}, SteeringCase{"ArrowUp", {Key::Up}, {0, 1}},
                    SteeringCase{"ArrowLeft", {Key::Left}, {-1, 0}},
                    SteeringCase{"DiagonalIsUnitLength", {Key::W, Key::D}, {kDiagonal, kDiagonal}},
                    SteeringCase{"ArrowDiagonal", {Key::Down, Key::Left}, {-kDiagonal, -kDiagonal}},
                    SteeringCase{"OppositesCancel", {Key::A, Key::D}, {0, 0}},
                    SteeringCase{"LetterAndArrowOfOneDirectionCountOnce", {Key::W, Key::Up}, {0, 1}},
                    SteeringCase{"OppositeAxisStillSteers", {Key::W, Key::S, Key::Right}, {1, 0}}),
    [](const testing::TestParamInfo<SteeringCase>& info) { return std::string(info.param.name); });

TEST(Input, ReleasingAKeyStopsSteering) {
    Input input;
    input.SetKey(Key::W, true);
    input.SetKey(Key::W, false);
    // With no key held the result must be exactly zero; dividing a zero vector by its length would
    // give NaN, which equals nothing.
    EXPECT_EQ(input.Steering(), vec2(0.f));
}

TEST(Input, ScreenSizeAndDensity) {
    Input input;
    EXPECT_EQ(input.ScreenSize(), Input::kDefaultScreenSize);
    input.SetScreen({720.f, 1280.f}, 320.f);
    EXPECT_EQ(input.ScreenSize(), vec2(720.f, 1280.f));
    EXPECT_EQ(input.Dpi(), 320.f);
    // An unknown density keeps the last one.
    input.SetScreen({800.f, 600.f}, 0.f);
    EXPECT_EQ(input.Dpi(), 320.f);
}

TEST(Input, TouchesFedBetweenFramesAppearOnlyAtTheNextFrame) {
    testing_support::TestRuntime t;
    Input input;
    input.FingerDown(1, A);
    // The list must not change in the middle of a frame, so the finger is not counted yet.
    EXPECT_EQ(input.TouchCount(), 0);
    t.Frame();
    EXPECT_EQ(input.TouchCount(), 1);
}

}  // namespace
