#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/scene/Transform.h"
#include "game/input/DynamicJoystick.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

// A screen the game may run on, and whether the publisher's banner runs along its bottom.
struct ScreenCase {
    const char* name;
    engine::vec2 size;
    bool banner;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<ScreenCase> kScreens = {
    {"Phone", {1080.f, 1920.f}, true},     {"PhoneWithoutBanner", {1080.f, 1920.f}, false},
    {"TallPhone", {1080.f, 2400.f}, true}, {"Tablet", {1440.f, 2560.f}, true},
    {"SmallWindow", {540.f, 960.f}, true}, {"Landscape", {1920.f, 1080.f}, true},
};

class KeyboardSteeringScenario : public testing::TestWithParam<ScreenCase> {
  protected:
    TestDirectory directory;
};

// W steers the runner forward on any screen: the key contact must reach the joystick, not the
// banner or anything else over the move screen.
TEST_P(KeyboardSteeringScenario, HoldingWRunsTheRunnerForward) {
    GameSession session(directory.Path());
    engine::Input& input = *engine::Input::Current();
    input.SetScreen(GetParam().size, 0.f);
    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));
    // The first launch asks for consent over the whole screen; the player answers first.
    if (auto* consent = session.Sdk().ShownConsentPrompt()) consent->Answer(true);
    StartPlaying(session);
    if (!GetParam().banner) session.Sdk().HideBanner();
    ASSERT_EQ(session.Sdk().IsBannerShown(), GetParam().banner);
    const engine::Transform& runner = session.CurrentLevel()->GetHumanPlayerController().transform();
    const float start = runner.Position().z;

    input.SetKey(engine::Key::W, true);
    session.Frames(60);
    EXPECT_GT(runner.Position().z - start, 2.f) << "the runner did not run forward";

    input.SetKey(engine::Key::W, false);
    session.Frames(3);
    const auto* joystick = session.Find<game::DynamicJoystick>();
    ASSERT_NE(joystick, nullptr);
    EXPECT_FALSE(joystick->IsPressed()) << "letting go of the key lifts the key contact";
    EXPECT_EQ(joystick->Direction(), engine::vec2(0.f));
}

INSTANTIATE_TEST_SUITE_P(Screens, KeyboardSteeringScenario, testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace scenario
