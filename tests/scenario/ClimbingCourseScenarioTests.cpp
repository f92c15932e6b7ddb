#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "game/flow/Settings.h"
#include "game/interactables/FinishController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/states/BalanceState.h"
#include "game/player/states/ClimbLadderState.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/EdgeHangState.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

using engine::vec2;
using engine::vec3;

// The climbing course played through the move screen with scripted touches: a ledge to climb, a
// ladder up a tower and a beam over a pit, between two guards and the gate.
class ClimbingCourseScenario : public ::testing::Test {
  protected:
    static constexpr vec2 kTouchStart{540.f, 1500.f};
    // Far enough for a full deflection of the joystick.
    static constexpr float kDrag = 300.f;
    // Where the course's pieces stand (their volumes begin a little before).
    static constexpr float kLedgeZ = 12.f;
    static constexpr float kLadderZ = 30.f;
    static constexpr float kLedgeTop = 2.6f;
    static constexpr float kTowerTop = 3.f;

    void SetUp() override {
        session = std::make_unique<GameSession>(
            directory / "data", OverContent(ContentWithOnlyLevel(directory.Path(), "Climbing Course")));
        ASSERT_TRUE(session->RunUntilShown(Screen<game::MainScreenController>(*session)));
        ASSERT_EQ(session->CurrentLevel()->LevelName(), "Climbing Course");
        // The first launch asks for consent over the whole screen; the player answers first.
        if (auto* consent = session->Sdk().ShownConsentPrompt()) consent->Answer(true);
        Screen<game::MainScreenController>(*session).OnPlayClicked();
        ASSERT_TRUE(session->RunUntilShown(Screen<game::GameplayScreenController>(*session)));
    }

    game::HumanPlayerController& Player() { return session->CurrentLevel()->GetHumanPlayerController(); }
    vec3 At() { return Player().transform().Position(); }
    std::string Where() {
        const vec3 at = At();
        return "the player stands at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
               std::to_string(at.z) + ")";
    }
    template <typename T>
    T* StateAs() {
        return dynamic_cast<T*>(Player().CurrentState());
    }
    template <typename T>
    bool RunUntilIn(float seconds) {
        return session->RunUntil([&] { return StateAs<T>() != nullptr; }, static_cast<int>(seconds * 60.f));
    }
    game::Settings Tuning() {
        game::Settings settings;
        engine::ContentErrors errors;
        if (!session->Runtime().Content().LoadRecord("settings/Settings", settings, errors))
            throw std::runtime_error(engine::FormatErrors(errors));
        return settings;
    }

    // The finger goes down on the move screen (the joystick lands under it in that frame) and
    // pulls `toward` (screen pixels, y up).
    void Steer(vec2 toward) {
        engine::Input& input = *engine::Input::Current();
        if (!fingerDown) {
            input.MouseButton(true, kTouchStart);
            session->Frame();
        }
        fingerDown = true;
        input.MouseMove(kTouchStart + glm::normalize(toward) * kDrag);
    }
    void Lift() {
        if (fingerDown) engine::Input::Current()->MouseButton(false, kTouchStart);
        fingerDown = false;
    }
    // Straight up the screen at an angle (degrees, positive to the right).
    static vec2 UpTurnedBy(float degrees) {
        const float radians = glm::radians(degrees);
        return {std::sin(radians), std::cos(radians)};
    }

    // From the start, forward up to the ledge and onto its top.
    void ClimbTheLedge() {
        Steer({0.f, 1.f});
        ASSERT_TRUE(RunUntilIn<game::EdgeHangState>(8.f))
            << "the player never grabbed the ledge; " << Where();
        ASSERT_TRUE(session->RunUntil(
            [&] { return At().y > kLedgeTop - 0.1f && StateAs<game::DefaultMoveState>(); }, 180))
            << "holding the push did not climb the ledge; " << Where();
    }
    // On from the ledge's top, down into the yard and up to the foot of the ladder.
    void RunToTheLadder() {
        Steer({0.f, 1.f});
        ASSERT_TRUE(RunUntilIn<game::ClimbLadderState>(8.f))
            << "the player never got onto the ladder; " << Where();
    }

    TestDirectory directory;
    std::unique_ptr<GameSession> session;
    bool fingerDown = false;
};

TEST_F(ClimbingCourseScenario, RunningForwardCrossesTheWholeCourseToTheGate) {
    ASSERT_NO_FATAL_FAILURE(ClimbTheLedge());
    ASSERT_NO_FATAL_FAILURE(RunToTheLadder());
    ASSERT_TRUE(session->RunUntil(
        [&] { return At().y > kTowerTop - 0.1f && StateAs<game::DefaultMoveState>(); }, 400))
        << "the climb did not end on the tower; " << Where();
    ASSERT_TRUE(RunUntilIn<game::BalanceState>(5.f)) << "the player never stepped onto the beam; " << Where();
    ASSERT_TRUE(RunUntilIn<game::DefaultMoveState>(5.f)) << "the player never left the beam; " << Where();
    EXPECT_NEAR(At().y, kTowerTop, 0.15f) << "over the pit on the beam, not into it";
    auto* gate = session->CurrentLevel()
                     ->RootTransform()
                     .gameObject()
                     .GetComponentInChildren<game::FinishController>();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(session->RunUntil([&] { return gate->IsFinished(); }, 600))
        << "the gate was not reached; " << Where();
    Lift();
}

}  // namespace
}  // namespace scenario
