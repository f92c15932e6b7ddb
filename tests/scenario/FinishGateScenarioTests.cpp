/*
 * Puts the player into the finish gate and checks that the level ends one time, with one analytics
 * report and one reward. The test waits for the gate to notice the touch, then for the win screen,
 * and compares the gate's state, the coins and the reports. It then leaves the gate and enters it
 * again to show that neither the reports nor the coins grow.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/interactables/FinishController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/LevelWinScreenController.h"
#include "game/screens/MainScreenController.h"
#include "game/shared/DataModel.h"
#include "scenario/GameSession.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

class FinishGateScenario : public ::testing::Test {
  protected:
    // Puts the player down inside the gate's sphere, as running into it would.
    static void StepInto(game::HumanPlayerController& player, const game::FinishController& gate) {
        // Half a metre in front of the gate's centre along z, which is the side the player comes
        // from.
        PutPlayerAt(player, gate.transform().Position() - engine::vec3{0.f, 0.f, 0.5f});
    }

    static int FinishedReports(GameSession& session) {
        int count = 0;
        for (const auto& event : session.Sdk().Analytics().Recent()) {
            // Events of other kinds may lack these keys. The defaults make them fail the test
            // quietly instead of throwing.
            if (event.value("event", "") == "GameFinished" && event.value("levelComplete", false)) ++count;
        }
        return count;
    }

    TestDirectory directory;
};

TEST_F(FinishGateScenario, TouchingTheGateEndsTheLevelOnceWithTheDefaultPunchAndItsTenCoins) {
    GameSession session(directory.Path());
    StartPlaying(session);
    game::LevelController& level = *session.CurrentLevel();
    game::FinishController& gate = GateOf(*session.CurrentLevel());
    game::HumanPlayerController& player = level.GetHumanPlayerController();
    ASSERT_FALSE(gate.IsFinished());

    StepInto(player, gate);
    ASSERT_TRUE(session.RunUntil([&] { return gate.IsFinished(); }, 30)) << "the touch is noticed at once";
    EXPECT_FALSE(level.IsActivated());

    ASSERT_TRUE(session.RunUntilShown(Screen<game::LevelWinScreenController>(session)));
    EXPECT_TRUE(gate.IsOpen()) << "the punch opened the gate";
    EXPECT_TRUE(gate.animator->CurrentStateInfo().IsName("Open"));
    EXPECT_EQ(level.CurrencyAwarded(), 10);
    // A fresh player owns 5 coins and the finish adds 10, so 15 is expected here and again after
    // the second touch.
    EXPECT_EQ(session.Data()->Currency(), 5 + 10) << "the shower's ten coins were credited";
    EXPECT_EQ(FinishedReports(session), 1);

    // Walking out of the sphere and back in changes nothing.
    player.transform().SetPosition(gate.transform().Position() - engine::vec3{0.f, 0.f, 6.f});
    session.Frames(5);
    StepInto(player, gate);
    session.Frames(30);
    EXPECT_EQ(FinishedReports(session), 1);
    EXPECT_EQ(session.Data()->Currency(), 15);
}

}  // namespace
}  // namespace scenario
