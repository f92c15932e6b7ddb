/*
 * Checks a joystick that measures a swipe from the point where the finger landed, and the view
 * that draws it. The fixture binds an input controller, lets the settings installer add its
 * bindings to the container and resolves the joystick from it. Tests then move a finger, run
 * frames and read the joystick. The view is injected from the same container, so it follows the
 * same touches.
 */
#include <gtest/gtest.h>

#include <string>

#include "JoystickWorld.h"
#include "engine/di/Container.h"
#include "game/input/FloatingJoystickController.h"
#include "game/input/FloatingJoystickSettingsInstaller.h"
#include "game/input/FloatingJoystickView.h"
#include "game/input/IJoystickController.h"

namespace {

using engine::vec2;
using input_testing::JoystickWorld;
using input_testing::kDpi;

constexpr vec2 kFloatingLanding{300.f, 900.f};

class FloatingJoystickTest : public testing::Test {
  protected:
    JoystickWorld world;
    // Declared after the world because it refers to the world's scene. Members are destroyed in
    // reverse order, so the container goes first.
    engine::Container container{nullptr, &world.t.scene, "Floating"};
    // Set at the end of the constructor, once the bindings it is resolved from exist. The fixture
    // does not own it.
    game::FloatingJoystickController* joystick = nullptr;

    FloatingJoystickTest() {
        container.BindInstance(world.AddInputController());
        game::FloatingJoystickSettingsInstaller installer;
        installer.floatingJoystickSettings.maxSpeedSwipeLength = 20.f * kDpi;  // 20 pixels
        installer.InstallBindings(container);
        joystick = &container.Resolve<game::FloatingJoystickController>();
    }
};

TEST_F(FloatingJoystickTest, IsNotThePlayersJoystick) {
    // The player's mover takes its joystick through this interface, so the installer must bind the
    // floating joystick under its own type and leave the interface free.
    EXPECT_FALSE(container.HasBinding<game::IJoystickController>());
}

struct SwipeCase {
    const char* name;
    vec2 swipe;
    vec2 direction;
    float magnitude;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const SwipeCase& c, std::ostream* os) {
    *os << c.name;
}

// The direction has length 1 whatever the length of the swipe, which shows in the magnitude alone.
class Swipe : public FloatingJoystickTest, public testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipe, MeasuresFromWhereTheFingerLanded) {
    world.Down(1, kFloatingLanding);
    world.Frames(2);
    EXPECT_TRUE(joystick->IsTouching());
    EXPECT_EQ(joystick->StartPosition(), kFloatingLanding);
    world.Move(1, kFloatingLanding + GetParam().swipe);
    world.Frames(2);
    EXPECT_NEAR(glm::distance(joystick->Direction(), GetParam().direction), 0.f, 1e-4f);
    EXPECT_NEAR(joystick->Magnitude(), GetParam().magnitude, 1e-4f);
}

// Full magnitude is reached at 20 pixels, so 5 pixels give 5 / 20 = 0.25. The swipe (60, 80) is
// 100 pixels long: its direction is (0.6, 0.8), and 100 / 20 = 5 is clamped to 1.
INSTANTIATE_TEST_SUITE_P(FloatingJoystick, Swipe,
                         testing::Values(SwipeCase{"QuarterRight", {5.f, 0.f}, {1.f, 0.f}, 0.25f},
                                         SwipeCase{"HalfDown", {0.f, -10.f}, {0.f, -1.f}, 0.5f},
                                         SwipeCase{"PastFullIsFull", {60.f, 80.f}, {0.6f, 0.8f}, 1.f}),
                         [](const testing::TestParamInfo<SwipeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FloatingJoystickTest, LiftingZeroesTheJoystick) {
    world.Down(1, kFloatingLanding);
    world.Frames(2);
    // A swipe of 10 pixels gives the joystick a direction and a magnitude for the lift to clear.
    world.Move(1, kFloatingLanding + vec2(10.f, 0.f));
    world.Frames(2);
    world.Up(1, kFloatingLanding);
    world.Frames(3);
    EXPECT_FALSE(joystick->IsTouching());
    EXPECT_EQ(joystick->Direction(), vec2(0.f));
    EXPECT_EQ(joystick->Magnitude(), 0.f);
}

TEST_F(FloatingJoystickTest, ViewShowsAtTheStartWithTheStickPushedOnlyWhileTouching) {
    engine::GameObject& viewObject = world.Element("Floating Joystick", world.canvas->transform());
    auto& rect = *viewObject.GetComponent<engine::RectTransform>();
    // Anchored to the canvas corner from which screen positions are counted, so that the anchored
    // position can be compared directly with the landing point.
    rect.anchorMin = rect.anchorMax = {0.f, 0.f};
    engine::GameObject& graphic = world.Element("Graphic", viewObject.transform());
    auto& stick = *world.Element("Stick", graphic.transform()).GetComponent<engine::RectTransform>();
    // Kept inactive until the references are set and the joystick is injected, so that the view
    // does not start half set up.
    viewObject.SetActive(false);
    auto& view = viewObject.AddComponent<game::FloatingJoystickView>();
    view.container = engine::Ref<engine::GameObject>(&graphic);
    view.stick = engine::Ref<engine::RectTransform>(&stick);
    view.stickMax = 80.f;
    container.InjectComponent(view);
    viewObject.SetActive(true);

    world.Frame();
    // The view hides the graphic below it and not its own object, which has to stay active to
    // notice the next touch.
    EXPECT_FALSE(graphic.ActiveSelf());
    world.Down(1, kFloatingLanding);
    world.Frames(2);
    world.Move(1, kFloatingLanding + vec2(0.f, 10.f));
    world.Frames(2);
    EXPECT_TRUE(graphic.ActiveSelf());
    EXPECT_EQ(rect.AnchoredPosition(), kFloatingLanding);  // one canvas unit per pixel here
    // A swipe of 10 out of 20 pixels is a magnitude of 0.5, so the stick moves half of stickMax:
    // 0.5 * 80 = 40.
    EXPECT_NEAR(glm::distance(stick.AnchoredPosition(), vec2(0.f, 40.f)), 0.f, 1e-3f);

    world.Up(1, kFloatingLanding);
    world.Frames(3);
    EXPECT_FALSE(graphic.ActiveSelf());
}

}  // namespace
