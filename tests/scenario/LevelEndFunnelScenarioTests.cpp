#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/interactables/FinishController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

using engine::vec2;
using engine::vec3;

struct EndCase {
    const char* level;
    float side;  // how far off the middle of the track the runner comes up to the gate
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.level << ", " << c.side << " m off the middle";
}

// Every level ends in its gate: a runner holding forward near either edge of the track in the last
// stretch is led into the gate by the end's walls, and never runs past it off the end.
class LevelEndFunnelScenario : public ::testing::TestWithParam<EndCase> {
  protected:
    TestDirectory directory;
};

TEST_P(LevelEndFunnelScenario, RunningForwardAtTheEdgeReachesTheGate) {
    const EndCase c = GetParam();
    GameSession session(directory / "data", OverContent(ContentWithOnlyLevel(directory.Path(), c.level)));
    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));
    if (auto* consent = session.Sdk().ShownConsentPrompt()) consent->Answer(true);
    Screen<game::MainScreenController>(session).OnPlayClicked();
    ASSERT_TRUE(session.RunUntilShown(Screen<game::GameplayScreenController>(session)));
    game::LevelController& level = *session.CurrentLevel();
    auto gates = level.RootTransform().gameObject().GetComponentsInChildren<game::FinishController>();
    ASSERT_EQ(gates.size(), 1u);
    game::FinishController& gate = *gates.front();
    game::HumanPlayerController& player = level.GetHumanPlayerController();

    // Down at the edge of the last stretch, then forward.
    const vec3 spot = gate.transform().Position() + vec3(c.side, 0.05f, -5.f);
    player.GetComponent<engine::Rigidbody>()->SetPosition(spot);
    player.transform().SetPosition(spot);
    session.Frames(3);
    constexpr vec2 kTouch{540.f, 1500.f};
    engine::Input::Current()->MouseButton(true, kTouch);
    session.Frame();
    engine::Input::Current()->MouseMove(kTouch + vec2(0.f, 300.f));

    float lowest = spot.y;
    const bool reached = session.RunUntil(
        [&] {
            lowest = std::min(lowest, player.transform().Position().y);
            return gate.IsFinished();
        },
        600);
    engine::Input::Current()->MouseButton(false, kTouch);
    EXPECT_TRUE(reached) << "the runner never reached the gate; he stands at x "
                         << player.transform().Position().x << ", z " << player.transform().Position().z;
    EXPECT_GT(lowest, spot.y - 0.5f) << "the runner fell off the end";
    EXPECT_FALSE(player.IsDead());
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, LevelEndFunnelScenario,
    ::testing::Values(EndCase{"Level 1", -3.2f}, EndCase{"Level 1", 3.2f}, EndCase{"Level 2", -3.2f},
                      EndCase{"Level 2", 3.2f}, EndCase{"Level 3", -3.2f}, EndCase{"Level 3", 3.2f},
                      EndCase{"Movement Level", -4.f}, EndCase{"Movement Level", 4.f},
                      EndCase{"Obstacle Course", -3.2f}, EndCase{"Obstacle Course", 3.2f},
                      EndCase{"Vault Yard", -3.2f}, EndCase{"Vault Yard", 3.2f},
                      EndCase{"Climbing Course", -1.5f}, EndCase{"Climbing Course", 1.5f},
                      EndCase{"Crate Street", -3.2f}, EndCase{"Crate Street", 3.2f},
                      EndCase{"City Rooftops", -3.2f}, EndCase{"City Rooftops", 3.2f}),
    [](const ::testing::TestParamInfo<EndCase>& info) {
        std::string name = std::string(info.param.level) + (info.param.side < 0.f ? "_Left" : "_Right");
        std::erase(name, ' ');
        return name;
    });

}  // namespace
}  // namespace scenario
