#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/interactables/EdgeHangController.h"
#include "game/interactables/FinishController.h"
#include "game/interactables/LadderView.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerMovesSession.h"
#include "game/player/states/BalanceState.h"
#include "game/player/states/ClimbLadderState.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/EdgeHangState.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/shared/Settings.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

using engine::vec2;
using engine::vec3;

// The climbing course played through the move screen with scripted touches: a ledge to climb, a
// ladder up a tower and a beam over a pit, then each once more with a guard close by, and the gate.
class ClimbingCourseScenario : public ::testing::Test {
  protected:
    static constexpr float kDeflection = 0.97f;
    // Where the course's pieces stand (their volumes begin a little before).
    static constexpr float kLedgeZ = 12.f;
    static constexpr float kLadderZ = 30.f;
    static constexpr float kLedgeTop = 2.6f;
    static constexpr float kTowerTop = 3.f;
    static constexpr float kTopRoofHeight = 6.f;

    void SetUp() override {
        session = std::make_unique<GameSession>(
            directory / "data", OverContent(ContentWithOnlyLevel(directory.Path(), "Climbing Course")));
        ASSERT_TRUE(session->RunUntilShown(Screen<game::MainScreenController>(*session)));
        ASSERT_EQ(session->CurrentLevel()->LevelName(), "Climbing Course");
        // The first launch asks for consent over the whole screen; the player answers first.
        if (auto* consent = session->Sdk().ShownConsentPrompt()) consent->Answer(true);
        Screen<game::MainScreenController>(*session).OnPlayClicked();
        ASSERT_TRUE(session->RunUntilShown(Screen<game::GameplayScreenController>(*session)));
        joystick.emplace(*session);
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

    // The finger on the move screen's joystick, pulled just short of where the ring would follow it,
    // so every change of direction reads straight from the finger.
    void Steer(vec2 toward) { joystick->Hold(toward, kDeflection); }
    void Lift() { joystick->Release(); }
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
    std::optional<player_moves::TouchJoystick> joystick;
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

    // The second round, each piece with a guard close by: holding forward climbs on, knocks every
    // guard out on the way and balances over the second pit.
    ASSERT_TRUE(RunUntilIn<game::EdgeHangState>(8.f))
        << "the player never grabbed the second ledge; " << Where();
    ASSERT_TRUE(RunUntilIn<game::ClimbLadderState>(12.f))
        << "the player never got onto the second ladder; " << Where();
    ASSERT_TRUE(RunUntilIn<game::BalanceState>(12.f))
        << "the player never stepped onto the second beam; " << Where();
    ASSERT_TRUE(RunUntilIn<game::DefaultMoveState>(5.f))
        << "the player never left the second beam; " << Where();
    EXPECT_NEAR(At().y, kTopRoofHeight, 0.15f) << "over the second pit, not into it";
    auto* gate = session->CurrentLevel()
                     ->RootTransform()
                     .gameObject()
                     .GetComponentInChildren<game::FinishController>();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(session->RunUntil([&] { return gate->IsFinished(); }, 600))
        << "the gate was not reached; " << Where();
    for (const game::ComputerPlayerController* guard : session->CurrentLevel()->ComputerPlayerControllers())
        EXPECT_TRUE(guard->IsDead()) << "'" << guard->gameObject().Name() << "' was left standing";
    Lift();
}

TEST_F(ClimbingCourseScenario, ALedgeClimbNeedsThePushHeldPastTheDelay) {
    const game::Settings tuning = Tuning();
    Steer({0.f, 1.f});
    ASSERT_TRUE(RunUntilIn<game::EdgeHangState>(8.f)) << "the player never grabbed the ledge; " << Where();
    // Held from the grab on: the push counts only once the hang has settled.
    int frames = 0;
    ASSERT_TRUE(session->RunUntil(
        [&] {
            ++frames;
            auto* hang = StateAs<game::EdgeHangState>();
            return hang && hang->IsClimbing();
        },
        120));
    EXPECT_GE(frames,
              static_cast<int>((tuning.edgeHangClimbDelay + tuning.breakFromCoverDuration) * 60.f) - 1)
        << "the climb started before the push was held past the hang's delay";
    ASSERT_TRUE(RunUntilIn<game::DefaultMoveState>(3.f)) << "the climb never ended; " << Where();
    EXPECT_NEAR(At().y, kLedgeTop, 0.1f) << "the climb ends on top of the ledge";
    EXPECT_GT(At().z, kLedgeZ) << "over the edge, not in front of it";
}

TEST_F(ClimbingCourseScenario, AShortOrSlackPushLeavesThePlayerHanging) {
    const game::Settings tuning = Tuning();
    Steer({0.f, 1.f});
    ASSERT_TRUE(RunUntilIn<game::EdgeHangState>(8.f)) << "the player never grabbed the ledge; " << Where();
    Lift();
    session->Frames(60);
    auto* hang = StateAs<game::EdgeHangState>();
    ASSERT_NE(hang, nullptr) << "letting go of the screen keeps the hang";
    const float hangHeight = At().y;
    EXPECT_NEAR(hangHeight, hang->EdgeHangController()->HangPoint().Position().y, 0.05f)
        << "the body hangs at the grip's height, gravity off";

    // Pushes shorter than the climb's push, and a long one that leans too far off the wall, in turn.
    const int shortPush = static_cast<int>(tuning.breakFromCoverDuration * 60.f * 0.6f);
    for (int round = 0; round < 3; ++round) {
        Steer({0.f, 1.f});
        session->Frames(shortPush);
        Steer(UpTurnedBy(40.f));
        session->Frames(shortPush);
    }
    EXPECT_FALSE(hang->IsClimbing()) << "a push that slackens starts its count again";
    EXPECT_NEAR(At().y, hangHeight, 0.05f);

    Steer({0.f, 1.f});
    ASSERT_TRUE(session->RunUntil([&] { return hang->IsClimbing(); }, 60)) << "a full push climbs";
    Lift();
}

TEST_F(ClimbingCourseScenario, TheLadderMountsOnlyAfterSteeringUpForItsDelay) {
    const game::Settings tuning = Tuning();
    ASSERT_NO_FATAL_FAILURE(ClimbTheLedge());
    // On through the yard, up to just before the ladder's volume.
    ASSERT_TRUE(session->RunUntil([&] { return At().y < 0.1f && At().z > kLadderZ - 2.5f; }, 600))
        << "the player never came down into the yard; " << Where();
    // 25 degrees off straight up walks into the ladder's volume and along the wall, and never mounts.
    Steer(UpTurnedBy(25.f));
    session->Frames(120);
    ASSERT_GT(At().z, kLadderZ - 1.f) << "the player stands at the ladder; " << Where();
    EXPECT_NE(StateAs<game::DefaultMoveState>(), nullptr) << "steering off up the screen never mounts";

    Steer({0.f, 1.f});
    int frames = 0;
    ASSERT_TRUE(session->RunUntil(
        [&] {
            ++frames;
            return StateAs<game::ClimbLadderState>() != nullptr;
        },
        60))
        << "steering up never mounted the ladder; " << Where();
    EXPECT_GE(frames, static_cast<int>(tuning.ladderEnterDelay * 60.f) - 1) << "mounted before the delay";

    // Up to the top, off over it and onto the tower.
    ASSERT_TRUE(session->RunUntil([&] { return StateAs<game::ClimbLadderState>() == nullptr; }, 240))
        << "the climb never reached the top; " << Where();
    EXPECT_NE(StateAs<game::DefaultMoveState>(), nullptr) << "off the top into free running";
    EXPECT_GT(At().y, kTowerTop) << "the ladder is left over the top";
    session->Frames(60);
    EXPECT_NEAR(At().y, kTowerTop, 0.1f) << "standing on the tower; " << Where();
    EXPECT_GT(At().z, kLadderZ);
    Lift();
}

TEST_F(ClimbingCourseScenario, OnTheLadderDownClimbsDownAndLettingGoDropsOff) {
    ASSERT_NO_FATAL_FAILURE(ClimbTheLedge());
    ASSERT_NO_FATAL_FAILURE(RunToTheLadder());
    auto* ladder = StateAs<game::ClimbLadderState>();
    ASSERT_TRUE(session->RunUntil([&] { return At().y > 1.5f; }, 120)) << Where();
    const vec3 line = ladder->LadderView()->Point().Position();
    EXPECT_NEAR(At().x, line.x, 0.02f) << "held on the climbing line";
    EXPECT_NEAR(At().z, line.z, 0.02f) << "held on the climbing line";

    // Down in mid-ladder climbs down; down with the feet on the ground steps off.
    Steer({0.f, -1.f});
    session->Frames(10);
    EXPECT_EQ(StateAs<game::ClimbLadderState>(), ladder) << "still on the ladder, going down";
    EXPECT_LT(At().y, 1.5f);
    ASSERT_TRUE(RunUntilIn<game::DefaultMoveState>(2.f)) << "stepping off at the foot; " << Where();
    EXPECT_LT(At().y, 0.25f) << "the step off comes with the feet on the ground";

    // Back up, and off the screen halfway: the player drops at once.
    Steer({0.f, 1.f});
    ASSERT_TRUE(RunUntilIn<game::ClimbLadderState>(2.f)) << Where();
    ASSERT_TRUE(session->RunUntil([&] { return At().y > 1.5f; }, 120)) << Where();
    Lift();
    session->Frames(2);
    EXPECT_NE(StateAs<game::DefaultMoveState>(), nullptr) << "releasing the screen drops off the ladder";
    ASSERT_TRUE(session->RunUntil([&] { return At().y < 0.05f; }, 90)) << "falling back down; " << Where();
    session->Frames(30);
    EXPECT_NE(StateAs<game::DefaultMoveState>(), nullptr) << "no touch, no climb";
}

TEST_F(ClimbingCourseScenario, OnTheBeamTheRunnerStaysOnItsCentreLine) {
    ASSERT_NO_FATAL_FAILURE(ClimbTheLedge());
    ASSERT_NO_FATAL_FAILURE(RunToTheLadder());
    ASSERT_TRUE(session->RunUntil(
        [&] { return At().y > kTowerTop - 0.1f && StateAs<game::DefaultMoveState>(); }, 400))
        << "the climb did not end on the tower; " << Where();
    // Onto the beam well off its centre line: he is drawn onto it within the first moments.
    Steer(UpTurnedBy(35.f));
    ASSERT_TRUE(session->RunUntil([&] { return At().x > 1.f; }, 120)) << Where();
    Steer({0.f, 1.f});
    ASSERT_TRUE(RunUntilIn<game::BalanceState>(8.f)) << "the player never stepped onto the beam; " << Where();
    EXPECT_GT(At().x, 0.8f) << "stepped on off the centre line";
    session->Frames(15);
    EXPECT_NEAR(At().x, 0.f, 0.02f) << "drawn onto the centre line";

    // Sideways and slanting pushes move him only along the beam.
    // The runner turns toward the push and runs where he faces: once turned, a sideways push walks
    // nowhere.
    Steer({1.f, 0.f});
    session->Frames(20);
    ASSERT_NEAR(At().x, 0.f, 0.02f) << "pushed sideways off the centre line";
    const float startZ = At().z;
    for (int frame = 0; frame < 30; ++frame) {
        session->Frame();
        ASSERT_NEAR(At().x, 0.f, 0.02f) << "pushed sideways off the centre line";
    }
    EXPECT_NEAR(At().z, startZ, 0.05f) << "a sideways push does not walk the beam";
    Steer({-1.f, 1.f});
    while (StateAs<game::BalanceState>()) {
        session->Frame();
        ASSERT_NEAR(At().x, 0.f, 0.02f) << "off the centre line; " << Where();
        ASSERT_NEAR(At().y, kTowerTop, 0.05f) << "off the beam's height; " << Where();
        ASSERT_LT(At().z, 48.f) << "still balancing past the beam's end";
    }
    EXPECT_NE(StateAs<game::DefaultMoveState>(), nullptr) << "the beam's end hands back to free running";
    session->Frames(30);
    EXPECT_NEAR(At().y, kTowerTop, 0.1f) << "on the far side, not in the pit; " << Where();
    Lift();
}

}  // namespace
}  // namespace scenario
