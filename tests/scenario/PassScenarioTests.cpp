/*
 * Plays whole levels headless to check that the runner enters, completes and leaves each obstacle
 * pass in the right move state. Start must come first, since it creates the session and sets the
 * player pointer that the other helpers dereference. Steer then puts a finger down that stays
 * down, and the RunUntil helpers step frames until the player's current state has the wanted type.
 * PassThrough builds on these to check one obstacle from entry to free running, using positions
 * along z, the forward axis.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "engine/animation/SplineFollower.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/interactables/ZiplineController.h"
#include "game/level/LevelController.h"
#include "game/player/ColliderController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/SlideState.h"
#include "game/player/states/SwingState.h"
#include "game/player/states/VaultState.h"
#include "game/player/states/ZiplineState.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "scenario/ScenarioSupport.h"

namespace scenario {
namespace {

using engine::vec2;
using engine::vec3;

// The yard and the obstacle course played through the move screen with scripted touches: the
// runner holds forward and meets the vault walls, slide bars, swing bars and ziplines in turn.
class PassScenario : public ::testing::Test {
  protected:
    static constexpr vec2 kTouchStart{540.f, 1500.f};
    static constexpr float kDrag = 300.f;

    // A failed ASSERT leaves only this helper, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop before they use a null player.
    void Start(const std::string& level) {
        session = std::make_unique<GameSession>(directory / "data",
                                                OverContent(ContentWithOnlyLevel(directory.Path(), level)));
        ASSERT_TRUE(session->RunUntilShown(Screen<game::MainScreenController>(*session)));
        ASSERT_EQ(session->CurrentLevel()->LevelName(), level);
        // Answered before Play is clicked; the prompt pointer is null when no consent is being
        // asked for.
        if (auto* consent = session->Sdk().ShownConsentPrompt()) consent->Answer(true);
        Screen<game::MainScreenController>(*session).OnPlayClicked();
        ASSERT_TRUE(session->RunUntilShown(Screen<game::GameplayScreenController>(*session)));
        player = &session->CurrentLevel()->GetHumanPlayerController();
    }

    // Sets the held direction without stepping a frame after the move, so it acts from the next
    // frame on. For {0, 1} the finger goes from (540, 1500) to (540, 1800).
    void Steer(vec2 toward) {
        engine::Input& input = *engine::Input::Current();
        if (!fingerDown) {
            input.MouseButton(true, kTouchStart);
            // The press gets a frame of its own, so that the drag arrives as a later movement of a
            // finger already down.
            session->Frame();
        }
        fingerDown = true;
        input.MouseMove(kTouchStart + toward * kDrag);
    }

    // Matches the type of the state, not the obstacle that caused it, and returns true without
    // stepping a frame if the runner is already in it.
    template <typename State>
    bool RunUntilIn(int frames) {
        return session->RunUntil([&] { return dynamic_cast<State*>(player->CurrentState()) != nullptr; },
                                 frames);
    }
    bool RunUntilRunning(int frames) { return RunUntilIn<game::DefaultMoveState>(frames); }

    // Searches only the direct children of the level's root and returns the first match; a missing
    // name throws, which fails the test.
    engine::GameObject& LevelObject(const std::string& name) {
        engine::Transform& root = session->CurrentLevel()->transform();
        for (int i = 0; i < root.ChildCount(); ++i) {
            if (root.GetChild(i).gameObject().Name() == name) return root.GetChild(i).gameObject();
        }
        throw std::runtime_error("the level has no '" + name + "'");
    }
    float Z() const { return player->transform().Position().z; }
    float ForwardSpeed() const { return player->GetComponent<engine::Rigidbody>()->Velocity().z; }

    // Runs forward into the obstacle `name` with the pass `State`, and on until the runner is back
    // to free running; calls `during` every frame of the pass.
    template <typename State>
    void PassThrough(const std::string& name, const std::function<void()>& during = nullptr) {
        // Because the wait below only knows the state type, the comparisons with this z tie the
        // pass to the named obstacle. Obstacles must therefore be passed in the order the runner
        // meets them.
        const float obstacleZ = LevelObject(name).transform().Position().z;
        ASSERT_TRUE(RunUntilIn<State>(900))
            << "the runner never started the pass of '" << name << "'; he stands at z " << Z();
        // A cable is boarded where it starts; every other pass starts in front of its obstacle.
        EXPECT_LT(Z(), obstacleZ + 0.1f) << "the pass starts before the obstacle";
        const bool back = session->RunUntil(
            [&] {
                // Runs before the state check, so it is also called once when the runner is
                // already back to running; callbacks must allow for that.
                if (during) during();
                return dynamic_cast<game::DefaultMoveState*>(player->CurrentState()) != nullptr;
            },
            600);
        ASSERT_TRUE(back) << "the pass of '" << name << "' never handed back to running";
        EXPECT_GT(Z(), obstacleZ + 0.5f) << "the runner ends on the far side of '" << name << "'";
        // A third of a second of free running, so the speed is not judged at the moment of the
        // handover.
        session->Frames(20);
        EXPECT_GT(ForwardSpeed(), 1.f) << "the runner moves on after '" << name << "'";
        EXPECT_TRUE(session->CurrentLevel()->IsActivated()) << "the run goes on after '" << name << "'";
    }

    TestDirectory directory;
    // Declared after the directory, so the session is destroyed first.
    std::unique_ptr<GameSession> session;
    // Not owned; it points into the session's running level.
    game::HumanPlayerController* player = nullptr;
    bool fingerDown = false;
};

TEST_F(PassScenario, TheRunnerVaultsAndSlidesThroughTheYard) {
    ASSERT_NO_FATAL_FAILURE(Start("Vault Yard"));
    Steer({0.f, 1.f});
    PassThrough<game::VaultState>("Vault Wall");

    game::ColliderController& capsule = player->ColliderController();
    int crouchedFrames = 0;
    int standingFrames = 0;
    PassThrough<game::SlideState>("Slide Bar", [&] {
        // Skips the last call, made after the slide has ended, which could otherwise count a
        // standing capsule.
        if (!dynamic_cast<game::SlideState*>(player->CurrentState())) return;
        ++(capsule.State() == game::ColliderController::States::Crouch ? crouchedFrames : standingFrames);
    });
    EXPECT_GT(crouchedFrames, 10) << "the capsule is crouched under the bar";
    EXPECT_EQ(standingFrames, 0) << "the capsule stays crouched for the whole slide";
    // Read after the 20 frames of running that PassThrough adds.
    EXPECT_EQ(capsule.State(), game::ColliderController::States::Stand) << "he stands up after the slide";
}

TEST_F(PassScenario, TheRunnerSwingsAndRidesThroughTheCourse) {
    ASSERT_NO_FATAL_FAILURE(Start("Obstacle Course"));
    Steer({0.f, 1.f});
    PassThrough<game::SwingState>("Swing Bar");

    // The first cable crosses the gap between the street and the market: over it the runner stays
    // up at the street's height instead of dropping in.
    const float gapStart = LevelObject("Gap Face").transform().Position().z;
    const float gapEnd = LevelObject("Landing Face").transform().Position().z;
    // Starts at the largest float, so the first height sampled over the gap replaces it.
    float lowestOverGap = std::numeric_limits<float>::max();
    PassThrough<game::ZiplineState>("Zipline", [&] {
        if (Z() > gapStart && Z() < gapEnd)
            lowestOverGap = std::min(lowestOverGap, player->transform().Position().y);
    });
    EXPECT_GT(lowestOverGap, -0.5f) << "the ride carries the runner over the gap";

    PassThrough<game::SwingState>("Swing Bar 2");
    auto* guard = LevelObject("Zipline Guard").GetComponent<game::ComputerPlayerController>();
    ASSERT_NE(guard, nullptr);
    PassThrough<game::ZiplineState>("Zipline 2");
    EXPECT_TRUE(guard->IsDead()) << "the guard beside the cable is struck from the zipline";
}

TEST_F(PassScenario, BoardingTheZiplineHalfWayRidesFromTheNearestPoint) {
    ASSERT_NO_FATAL_FAILURE(Start("Obstacle Course"));
    // The second cable runs over the market's floor, so the runner can come at it from the side.
    engine::GameObject& zipline = LevelObject("Zipline 2");
    auto* controller = zipline.GetComponent<game::ZiplineController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->SplineController(), nullptr);
    const vec3 start = zipline.transform().Position();
    // Beside the middle of the cable, then sideways under it.
    player->transform().SetPosition(start + vec3(2.f, 0.f, 6.5f));
    session->Frames(5);
    Steer({-1.f, 0.f});
    ASSERT_TRUE(RunUntilIn<game::ZiplineState>(300))
        << "the runner never boarded; he stands at " << player->transform().Position().x;
    // Read before another frame is stepped, as the ride moves the value on; 0.42 to 0.58 is
    // accepted.
    const float boarded = controller->SplineController()->Percent();
    EXPECT_NEAR(boarded, 0.5f, 0.08f) << "the ride starts where the runner caught the cable";
    session->Frames(15);
    // The runner was placed 6.5 along from the start, so a ride that began at the cable's start
    // would still be well short of 5.5 after a quarter of a second.
    EXPECT_GT(Z(), start.z + 5.5f) << "the runner was not carried back to the start of the cable";
    ASSERT_TRUE(RunUntilRunning(300)) << "the ride never ended";
    EXPECT_GT(Z(), start.z + 12.f) << "he drops off at the far end";
}

}  // namespace
}  // namespace scenario
