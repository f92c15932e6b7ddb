/*
 * Drives the on-screen joystick with simulated fingers and keys, and checks where the ring and
 * knob end up and which axes it reports. Each test changes the input on the shared world, runs
 * frames so the widget handles it, then reads the result. The ring's position is read as of the
 * last layout, so tests that drag it run an extra frame before looking. Expected offsets are given
 * in ring radii and turned into screen or knob positions by Deflect and kRingRadius. The last
 * suite builds its own joystick, because it has to spoil the fields before the component starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "CapturedLog.h"
#include "JoystickWorld.h"
#include "engine/input/Key.h"

namespace {

using engine::vec2;
using input_testing::JoystickWorld;
using input_testing::kRingRadius;
using input_testing::kRingRest;

// Has to differ from kRingRest, or a ring that moved to the finger could not be told from one that
// stayed at rest.
constexpr vec2 kDynamicLanding{700.f, 900.f};

// Failures are reported at the lines in here and not at the caller, so the label has to tell which
// check failed. The same tolerance of 0.001 serves both positions and axes.
void ExpectNear(vec2 actual, vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// Finger 1 is the one that holds the joystick in these tests. Land has to come before DragTo,
// which moves a finger that is already down.
class DynamicJoystickTest : public testing::Test {
  protected:
    // Built afresh for each test, so no press or changed joystick field carries over to the next
    // one.
    JoystickWorld world;

    // Ring centre on screen, as of the last layout.
    vec2 RingCenter() const { return world.ring->ScreenCenter(); }

    void Land(vec2 at = kDynamicLanding) {
        world.Down(1, at);
        world.Frame();
    }
    // Takes a position on screen and not an offset. Callers that think in ring radii convert with
    // JoystickWorld::Deflect first.
    void DragTo(vec2 to) {
        world.Move(1, to);
        world.Frame();
    }
};

TEST_F(DynamicJoystickTest, RingAppearsWhereTheFingerLandsWithTheKnobCentred) {
    world.Frame();
    ExpectNear(RingCenter(), kRingRest, "at rest");
    Land();
    // Land has already run the frame that handles the press. This one brings the layout up to
    // date, since RingCenter reads the last layout.
    world.Frame();
    ExpectNear(RingCenter(), kDynamicLanding, "after landing");
    ExpectNear(world.knob->AnchoredPosition(), vec2(0.f), "knob");
    EXPECT_TRUE(world.joystick->IsPressed());
    EXPECT_EQ(world.joystick->Direction(), vec2(0.f));
}

// Axes and knob are expected separately because the settings affect them differently: handleRange
// scales the knob and leaves the axes, while the dead zone zeroes the axes and leaves the knob.
struct DeflectionCase {
    // Becomes the last part of the test's name, so it has to be unique within the suite and free
    // of spaces.
    const char* name;
    float handleRange;
    float deadZone;
    vec2 fingerOffset;  // in ring radii from where the finger landed
    vec2 axes;
    vec2 knob;  // in ring radii
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const DeflectionCase& c, std::ostream* os) {
    *os << c.name;
}

class Deflection : public DynamicJoystickTest, public testing::WithParamInterface<DeflectionCase> {};

TEST_P(Deflection, AxesAndKnobFollowTheFinger) {
    const DeflectionCase& c = GetParam();
    // Set before the finger lands, so that the whole press runs under the settings of the case.
    world.joystick->handleRange = c.handleRange;
    world.joystick->deadZone = c.deadZone;
    Land();
    DragTo(JoystickWorld::Deflect(kDynamicLanding, c.fingerOffset));
    ExpectNear(world.joystick->Direction(), c.axes, "axes");
    EXPECT_FLOAT_EQ(world.joystick->Horizontal(), world.joystick->Direction().x);
    EXPECT_FLOAT_EQ(world.joystick->Vertical(), world.joystick->Direction().y);
    // The case gives the knob in ring radii, while the knob's anchored position is a length. Half
    // a radius to the right is therefore 0.5 * kRingRadius.
    ExpectNear(world.knob->AnchoredPosition(), c.knob * kRingRadius, "knob");
}

// With a handle range of 0.5, a finger one radius down reads -1 while the knob stops at -0.5. With
// a dead zone of 0.2, a deflection of 0.15 reads 0 but 0.25 reads 0.25: beyond the dead zone the
// axes give the plain deflection, not one stretched to start from zero.
INSTANTIATE_TEST_SUITE_P(
    DynamicJoystick, Deflection,
    testing::Values(
        DeflectionCase{"HalfwayRight", 1.f, 0.f, {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}},
        DeflectionCase{"FullUp", 1.f, 0.f, {0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}},
        DeflectionCase{"HandleRangeScalesOnlyTheKnob", 0.5f, 0.f, {0.f, -1.f}, {0.f, -1.f}, {0.f, -0.5f}},
        DeflectionCase{"InsideTheDeadZoneReadsZero", 1.f, 0.2f, {0.15f, 0.f}, {0.f, 0.f}, {0.15f, 0.f}},
        DeflectionCase{
            "PastTheDeadZoneReadsTheDeflection", 1.f, 0.2f, {0.f, 0.25f}, {0.f, 0.25f}, {0.f, 0.25f}}),
    [](const testing::TestParamInfo<DeflectionCase>& info) { return std::string(info.param.name); });

TEST_F(DynamicJoystickTest, PullingPastTheMoveThresholdDragsTheRingAlong) {
    world.joystick->moveThreshold = 1.f;
    Land();
    // The finger is 1.5 radii out and the threshold is 1, so the ring moves by the excess of 0.5
    // radii. That leaves the finger one radius from the new centre, which is full deflection.
    DragTo(JoystickWorld::Deflect(kDynamicLanding, {1.5f, 0.f}));
    world.Frame();
    ExpectNear(RingCenter(), kDynamicLanding + vec2(0.5f * kRingRadius, 0.f), "ring followed");
    ExpectNear(world.joystick->Direction(), {1.f, 0.f}, "full deflection");

    // Coming back moves the knob inside the ring, which stays where it was dragged.
    DragTo(kDynamicLanding + vec2(0.5f * kRingRadius, 0.f));
    world.Frame();
    ExpectNear(RingCenter(), kDynamicLanding + vec2(0.5f * kRingRadius, 0.f), "ring stays");
    // The finger now rests on the centre of the dragged ring. Measured from the landing point it
    // would still read 0.5, so zero shows that the axes are taken from the ring's current place.
    ExpectNear(world.joystick->Direction(), {0.f, 0.f}, "knob back at the centre");
}

TEST_F(DynamicJoystickTest, WithinTheMoveThresholdTheRingStaysPut) {
    world.joystick->moveThreshold = 2.f;
    Land();
    // At 1.5 radii the finger is past the ring's edge but short of the threshold of 2, so the axis
    // is clamped to -1 and the ring does not follow.
    DragTo(JoystickWorld::Deflect(kDynamicLanding, {-1.5f, 0.f}));
    world.Frame();
    ExpectNear(RingCenter(), kDynamicLanding, "ring");
    ExpectNear(world.joystick->Direction(), {-1.f, 0.f}, "clamped to full deflection");
}

TEST_F(DynamicJoystickTest, LiftingReturnsTheRingToRestAndZeroesTheAxes) {
    Land();
    // Three radii out gives the lift a full deflection and an offset knob to clear.
    DragTo(JoystickWorld::Deflect(kDynamicLanding, {3.f, 0.f}));
    world.Up(1, JoystickWorld::Deflect(kDynamicLanding, {3.f, 0.f}));
    world.Frames(2);
    EXPECT_FALSE(world.joystick->IsPressed());
    EXPECT_EQ(world.joystick->Direction(), vec2(0.f));
    ExpectNear(RingCenter(), kRingRest, "ring");
    ExpectNear(world.knob->AnchoredPosition(), vec2(0.f), "knob");
}

TEST_F(DynamicJoystickTest, ASecondFingerDoesNotTakeTheJoystickOver) {
    Land();
    DragTo(JoystickWorld::Deflect(kDynamicLanding, {0.5f, 0.f}));
    world.Down(2, {200.f, 1200.f});
    world.Frame();
    // The second finger lands, moves and lifts in turn, so a takeover by any of these steps would
    // change the axes or release the joystick held by the first finger.
    world.Move(2, {250.f, 1200.f});
    world.Frame();
    ExpectNear(world.joystick->Direction(), {0.5f, 0.f}, "first finger still steers");
    world.Up(2, {250.f, 1200.f});
    world.Frame();
    EXPECT_TRUE(world.joystick->IsPressed());
}

TEST_F(DynamicJoystickTest, ControllerNormalisesTheDirectionAndMeasuresTheAxes) {
    Land();
    // The offset (0.3, 0.4) has length 0.5. The controller splits it into a unit direction, (0.3 /
    // 0.5, 0.4 / 0.5) = (0.6, 0.8), and a magnitude of 0.5.
    DragTo(JoystickWorld::Deflect(kDynamicLanding, {0.3f, 0.4f}));
    ExpectNear(world.joystickController->Direction(), {0.6f, 0.8f}, "direction");
    EXPECT_NEAR(world.joystickController->Magnitude(), 0.5f, 1e-4f);
}

TEST_F(DynamicJoystickTest, ControllerAtRestGivesZero) {
    // The finger is down but has not moved, so the direction has no length. Dividing by that
    // length would give NaN, which fails the exact comparison with zero.
    Land();
    EXPECT_EQ(world.joystickController->Direction(), vec2(0.f));
    EXPECT_EQ(world.joystickController->Magnitude(), 0.f);
}

struct KeyCase {
    const char* name;
    std::vector<engine::Key> keys;
    vec2 axes;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyboardSteering : public DynamicJoystickTest, public testing::WithParamInterface<KeyCase> {};

// The keys press the joystick through the touch path: the area's filter is pressed, so the
// game's touch tracking sees the steering as a touch.
TEST_P(KeyboardSteering, KeysPushTheKnobOfTheRestingJoystick) {
    game::InputController& controller = world.AddInputController();
    // The joystick gets a frame without keys, so that the keys find it at rest.
    world.Frame();
    for (engine::Key key : GetParam().keys) world.input.SetKey(key, true);
    world.Frames(4);
    ExpectNear(world.joystick->Direction(), GetParam().axes, "axes");
    EXPECT_TRUE(controller.IsTouching());
    // A finger brings the ring to where it lands, but keys have no place on screen, so the ring
    // stays where it was.
    ExpectNear(RingCenter(), kRingRest, "the ring stays at rest");

    // Letting go of the keys has to end the press just as lifting a finger does, for the joystick
    // and for the touch tracking.
    for (engine::Key key : GetParam().keys) world.input.SetKey(key, false);
    world.Frames(3);
    EXPECT_EQ(world.joystick->Direction(), vec2(0.f));
    EXPECT_FALSE(world.joystick->IsPressed());
    EXPECT_FALSE(controller.IsTouching());
}

// One over the square root of two. S and D together would give (1, -1), which is scaled back to
// length 1 so that a diagonal is no stronger than a single key.
constexpr float kDiagonal = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    DynamicJoystick, KeyboardSteering,
    testing::Values(KeyCase{"W", {engine::Key::W}, {0.f, 1.f}},
                    KeyCase{"Left", {engine::Key::Left}, {-1.f, 0.f}},
                    KeyCase{"SD", {engine::Key::S, engine::Key::D}, {kDiagonal, -kDiagonal}}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(DynamicJoystickTest, ChangingKeysChangesTheDirection) {
    world.Frame();
    world.input.SetKey(engine::Key::W, true);
    world.Frames(4);
    // W goes up and D goes down with no frame between them, so the joystick passes from one
    // direction to the other without a frame in which no key is held. Nothing of W may remain in
    // the axes.
    world.input.SetKey(engine::Key::W, false);
    world.input.SetKey(engine::Key::D, true);
    world.Frames(2);
    ExpectNear(world.joystick->Direction(), {1.f, 0.f}, "axes");
}

TEST_F(DynamicJoystickTest, KeysLeaveAFingerOnTheJoystickAlone) {
    Land();
    DragTo(JoystickWorld::Deflect(kDynamicLanding, {0.f, 0.5f}));
    // D alone would give (1, 0). The axes stay at the finger's (0, 0.5), so the key neither
    // replaces the finger nor adds to it.
    world.input.SetKey(engine::Key::D, true);
    world.Frames(3);
    ExpectNear(world.joystick->Direction(), {0.f, 0.5f}, "the finger steers");
}

// Each case spoils one field and keeps the other two valid, so a failure points at the check for
// that field.
struct BadFieldCase {
    const char* name;
    float handleRange;
    float deadZone;
    float moveThreshold;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const BadFieldCase& c, std::ostream* os) {
    *os << c.name;
}

class BadFields : public testing::TestWithParam<BadFieldCase> {};

TEST_P(BadFields, AreReportedAndReplacedBySaneValues) {
    testing_support::TestRuntime t;
    engine::GameObject& object = t.Create("Broken Joystick");
    // The object is inactive while the component is added and its fields are set, so that the
    // joystick first sees the bad values when it is activated below.
    object.SetActive(false);
    auto& joystick = object.AddComponent<game::DynamicJoystick>();
    joystick.handleRange = GetParam().handleRange;
    joystick.deadZone = GetParam().deadZone;
    joystick.moveThreshold = GetParam().moveThreshold;
    // Capturing starts just before activation and ends with Text, so the log holds what activation
    // wrote and nothing from the setup.
    input_testing::CapturedLog captured;
    object.SetActive(true);
    const std::string log = captured.Text();
    // The message has to name the object, so that whoever reads the log can find the joystick with
    // the bad field.
    EXPECT_NE(log.find("Broken Joystick"), std::string::npos) << log;
    EXPECT_GT(joystick.handleRange, 0.f);
    // The dead zone has to end up from 0 up to but not including 1, so both 1 and -0.1 have to be
    // replaced. The other two fields have to be above zero.
    EXPECT_GE(joystick.deadZone, 0.f);
    EXPECT_LT(joystick.deadZone, 1.f);
    EXPECT_GT(joystick.moveThreshold, 0.f);
}

INSTANTIATE_TEST_SUITE_P(DynamicJoystick, BadFields,
                         testing::Values(BadFieldCase{"ZeroHandleRange", 0.f, 0.f, 1.f},
                                         BadFieldCase{"DeadZoneOfOne", 1.f, 1.f, 1.f},
                                         BadFieldCase{"NegativeDeadZone", 1.f, -0.1f, 1.f},
                                         BadFieldCase{"NegativeMoveThreshold", 1.f, 0.f, -1.f}),
                         [](const testing::TestParamInfo<BadFieldCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
