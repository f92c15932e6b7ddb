#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Transform.h"
#include "game/interactables/CoverController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/states/CoverMoveState.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

using engine::vec2;
using engine::vec3;

// The movement level played through the move screen with scripted touches: run, drop, cover.
class PlayerMovementScenario : public ::testing::Test {
  protected:
    static constexpr vec2 kTouchStart{540.f, 1500.f};
    // Far enough for a full deflection of the joystick.
    static constexpr float kDrag = 300.f;

    std::filesystem::path MovementLevelContent() {
        return ContentWithOnlyLevel(directory.Path(), "Movement Level");
    }

    // The finger goes down on the move screen (the joystick lands under it in that frame) and
    // pulls `toward` (screen pixels, y up).
    void Steer(GameSession& session, vec2 toward) {
        engine::Input& input = *engine::Input::Current();
        if (!fingerDown) {
            input.MouseButton(true, kTouchStart);
            session.Frame();
        }
        fingerDown = true;
        input.MouseMove(kTouchStart + toward * kDrag);
    }
    void Lift() {
        if (fingerDown) engine::Input::Current()->MouseButton(false, kTouchStart);
        fingerDown = false;
    }

    TestDirectory directory;
    bool fingerDown = false;
};

TEST_F(PlayerMovementScenario, RunForwardDropIntoCoverAndBreakOutAgain) {
    GameSession session(directory / "data", OverContent(MovementLevelContent()));
    ASSERT_TRUE(session.RunUntilShown(Screen<game::MainScreenController>(session)));
    ASSERT_EQ(session.CurrentLevel()->LevelName(), "Movement Level");
    // The first launch asks for consent over the whole screen; the player answers first.
    if (auto* consent = session.Sdk().ShownConsentPrompt()) consent->Answer(true);
    Screen<game::MainScreenController>(session).OnPlayClicked();
    ASSERT_TRUE(session.RunUntilShown(Screen<game::GameplayScreenController>(session)));
    game::HumanPlayerController& player = session.CurrentLevel()->GetHumanPlayerController();
    const auto state = [&player]() { return player.CurrentState(); };
    ASSERT_NE(dynamic_cast<game::DefaultMoveState*>(state()), nullptr);

    // Forward along the start platform and off its edge: the hop, then the lower ground.
    Steer(session, {0.f, 1.f});
    const float startHeight = player.transform().Position().y;
    ASSERT_TRUE(session.RunUntil([&] { return player.transform().Position().z > 12.5f; }, 400))
        << "the player did not run forward; it stands at z " << player.transform().Position().z;
    ASSERT_TRUE(session.RunUntil([&] { return player.transform().Position().y < startHeight - 1.f; }, 200))
        << "the player did not drop to the lower ground";
    session.Frames(30);
    EXPECT_TRUE(player.IsGrounded()) << "landed on the lower ground";

    // Straight on into the cover wall's volume.
    ASSERT_TRUE(
        session.RunUntil([&] { return dynamic_cast<game::CoverMoveState*>(state()) != nullptr; }, 400))
        << "the player never took cover; it stands at z " << player.transform().Position().z;
    auto& cover = *dynamic_cast<game::CoverMoveState*>(state());
    ASSERT_NE(cover.CoverController(), nullptr);
    EXPECT_EQ(cover.CoverController()->gameObject().Name(), "Cover");
    Lift();
    session.Frames(30);
    EXPECT_NEAR(player.transform().Position().z, cover.CoverController()->transform().Position().z, 0.1f);
    ASSERT_NE(dynamic_cast<game::CoverMoveState*>(state()), nullptr) << "standing still stays in cover";

    // Pull back: out of cover into free running.
    Steer(session, {0.f, -1.f});
    ASSERT_TRUE(
        session.RunUntil([&] { return dynamic_cast<game::DefaultMoveState*>(state()) != nullptr; }, 120))
        << "pulling back did not break out of cover";
    EXPECT_EQ(player.RememberedCover(), nullptr);
    Lift();
    session.Frames(10);
    EXPECT_TRUE(session.CurrentLevel()->IsActivated()) << "the level is still in play";
}

}  // namespace
}  // namespace scenario
