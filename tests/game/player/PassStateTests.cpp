/*
 * Drives the four animated passes over obstacles in a whole headless game: which requests may
 * start one, how the runner is carried through it, and how he comes back to running. PassGame
 * brings the level up, asks the player for a pass directly instead of steering him into a trigger,
 * and reads the current state back as the common pass state. The request tests work on the shared
 * course, while most of the state tests lay out obstacles of their own. Several checks follow a
 * request without a frame in between, so they see what the request itself did.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/SplineFollower.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ObjectContext.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/interactables/CoverController.h"
#include "game/interactables/SlideController.h"
#include "game/interactables/SwingController.h"
#include "game/interactables/VaultController.h"
#include "game/interactables/ZiplineController.h"
#include "game/player/ColliderController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/PlayerMovesSession.h"
#include "game/player/states/CoverMoveState.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/SlideState.h"
#include "game/player/states/SwingState.h"
#include "game/player/states/VaultState.h"
#include "game/player/states/ZiplineState.h"
#include "game/shared/Settings.h"

namespace {

using engine::vec3;
using player_moves::PlayerMovesSession;

enum class Pass { Vault, Slide, Swing, Zipline };
// Listed by hand beside the enum: a pass added there but not here would be left out of the loops
// without any error.
constexpr Pass kPasses[] = {Pass::Vault, Pass::Slide, Pass::Swing, Pass::Zipline};

// These are also the names of the level objects, through which Obstacle finds them, so they must
// match the names used when an obstacle is placed.
const char* NameOf(Pass pass) {
    switch (pass) {
        case Pass::Vault:
            return "Vault Wall";
        case Pass::Slide:
            return "Slide Bar";
        case Pass::Swing:
            return "Swing Bar";
        case Pass::Zipline:
            return "Zipline";
    }
    return "";
}

// The prefab is given by its bare name under the interactables folder, and yaw turns the obstacle
// about the vertical axis in degrees.
nlohmann::json Placed(const std::string& name, const std::string& prefab, vec3 at, float yaw = 0.f) {
    return {{"name", name},
            {"prefab", "prefabs/interactables/" + prefab},
            {"position", {at.x, at.y, at.z}},
            {"rotation", {0, yaw, 0}}};
}

// Every obstacle once, off to the sides where the runner never meets them by himself, and a cover
// volume far ahead.
nlohmann::json Course() {
    // The cover is built by hand as a trigger box 1.8 high and centred at 0.9, so it stands on the
    // ground. At z = 60 it is far from the runner; the tests hand it to the player directly.
    return nlohmann::json::array({Placed("Vault Wall", "VaultWall", {-12.f, 0.f, 20.f}),
                                  Placed("Slide Bar", "SlideBar", {-6.f, 0.f, 20.f}),
                                  Placed("Swing Bar", "SwingBar", {6.f, 0.f, 20.f}),
                                  Placed("Zipline", "Zipline", {12.f, 0.f, 20.f}),
                                  {{"name", "Cover"},
                                   {"position", {0, 0, 60}},
                                   {"rotation", {0, 180, 0}},
                                   {"layer", "Trigger"},
                                   {"components",
                                    {{{"type", "CoverController"}},
                                     {{"type", "BoxCollider"},
                                      {"isTrigger", true},
                                      {"center", {0, 0.9, 0}},
                                      {"size", {4, 1.8, 0.8}}}}}}});
}

// The runner in a course of obstacles, asking for passes directly as their volumes would.
struct PassGame {
    PlayerMovesSession game;

    // The level is already in play when the constructor returns, which the other methods need
    // because they reach the player and the obstacles through it.
    explicit PassGame(const nlohmann::json& objects = Course()) : game(objects) { game.Play(); }

    game::HumanPlayerController& Player() { return game.Player(); }
    game::AbstractAnimatedPassController& Obstacle(const std::string& name) {
        return *game.Object(name).GetComponent<game::AbstractAnimatedPassController>();
    }
    game::AbstractAnimatedPassController& Obstacle(Pass pass) { return Obstacle(NameOf(pass)); }

    void Request(Pass pass) { Request(pass, Obstacle(pass)); }
    // The obstacle is passed separately so that a test can use one whose name NameOf does not
    // know. The casts are to references: an obstacle of the wrong kind throws std::bad_cast
    // instead of handing the player a null.
    void Request(Pass pass, game::AbstractAnimatedPassController& obstacle) {
        game::HumanPlayerController& player = Player();
        switch (pass) {
            case Pass::Vault:
                player.TryStartVaultState(dynamic_cast<game::VaultController&>(obstacle));
                break;
            case Pass::Slide:
                player.TryStartSlideState(dynamic_cast<game::SlideController&>(obstacle));
                break;
            case Pass::Swing:
                player.TryStartSwingState(dynamic_cast<game::SwingController&>(obstacle));
                break;
            case Pass::Zipline:
                player.TryStartZiplineState(dynamic_cast<game::ZiplineController&>(obstacle));
                break;
        }
    }
    // Null whenever the current state is not a pass, so the tests also use it to ask whether one
    // is in progress.
    game::AbstractAnimatedPassState* PassState() {
        return game.CurrentStateAs<game::AbstractAnimatedPassState>();
    }
    bool RunUntilRunning(float seconds) {
        return game.RunUntil([&] { return game.CurrentStateAs<game::DefaultMoveState>() != nullptr; },
                             seconds);
    }
    // Resolved from the player's own container, so an expectation is computed from the same record
    // the game was set up with.
    const game::Settings& Settings() {
        return Player().GetComponent<engine::ObjectContext>()->GetContainer()->Resolve<game::Settings>();
    }
    // Back to free running, the way a new attempt starts.
    void Reset() {
        // Taking control away ends whatever state the player is in, and giving it back puts him
        // into running, from where a pass may start. Both calls are needed for one reset.
        Player().SetControl(false);
        Player().SetControl(true);
    }
};

TEST(PassRequestTest, APassStartsFromRunningOrCoverAndDropsTheCover) {
    PassGame g;
    auto& cover = *g.game.Object("Cover").GetComponent<game::CoverController>();
    for (Pass pass : kPasses) {
        SCOPED_TRACE(NameOf(pass));
        g.Reset();
        g.Request(pass);
        ASSERT_NE(g.PassState(), nullptr);
        // Four obstacles stand on the course, so it is also checked that the pass is bound to the
        // one that was asked for.
        EXPECT_EQ(g.PassState()->AnimatedPassController(), &g.Obstacle(pass));

        g.Reset();
        g.Player().TryStartCover(cover);
        ASSERT_NE(g.game.CurrentStateAs<game::CoverMoveState>(), nullptr);
        // The player is in cover at this point, and the pass must both start from there and clear
        // the remembered cover, or he could be drawn back to it later.
        g.Request(pass);
        EXPECT_NE(g.PassState(), nullptr) << "a pass starts from cover";
        EXPECT_EQ(g.Player().RememberedCover(), nullptr) << "and the cover is forgotten";
    }
}

TEST(PassRequestTest, NoPassStartsWhileAnotherRunsAndNoCoverEither) {
    PassGame g;
    auto& cover = *g.game.Object("Cover").GetComponent<game::CoverController>();
    for (Pass running : kPasses) {
        // Covers all 16 pairs, including a pass asked for again while it is itself running, which
        // must not restart it.
        for (Pass asked : kPasses) {
            SCOPED_TRACE(std::string(NameOf(asked)) + " asked during " + NameOf(running));
            g.Reset();
            g.Request(running);
            game::IState* current = g.Player().CurrentState();
            ASSERT_NE(g.PassState(), nullptr);
            g.Request(asked);
            EXPECT_EQ(g.Player().CurrentState(), current);
            // The same state pointer does not prove that nothing changed, since a state could be
            // handed a new obstacle; the controller is therefore compared as well.
            EXPECT_EQ(g.PassState()->AnimatedPassController(), &g.Obstacle(running));
        }
        SCOPED_TRACE(std::string("cover during ") + NameOf(running));
        // No frame has run since the last request of the inner loop, so that pass is still in
        // progress when the cover is asked for.
        g.Player().TryStartCover(cover);
        EXPECT_NE(g.PassState(), nullptr) << "the pass goes on";
        EXPECT_EQ(g.Player().RememberedCover(), nullptr) << "no cover is taken during a pass";
    }
}

TEST(PassRequestTest, WithoutControlOrDeadNoPassStarts) {
    PassGame g;
    const std::vector<std::pair<const char*, std::function<void(game::HumanPlayerController&)>>> cases = {
        {"without control", [](game::HumanPlayerController& p) { p.SetControl(false); }},
        {"dead", [](game::HumanPlayerController& p) { p.Die(); }},
    };
    for (const auto& [name, make] : cases) {
        make(g.Player());
        for (Pass pass : kPasses) {
            SCOPED_TRACE(std::string(NameOf(pass)) + " " + name);
            // Read after the case has been applied, because losing control or dying changes the
            // state by itself; only a change caused by the request counts.
            game::IState* current = g.Player().CurrentState();
            g.Request(pass);
            EXPECT_EQ(g.Player().CurrentState(), current);
        }
    }
}

TEST(PassStateTest, AVaultPullsTheRunnerOntoTheAnchorWhileASwingKeepsHisPlaceAlongTheBar) {
    struct Case {
        Pass pass;
        bool keepsSideways;
    };
    for (const Case& c : {Case{Pass::Vault, false}, Case{Pass::Slide, false}, Case{Pass::Swing, true}}) {
        SCOPED_TRACE(NameOf(c.pass));
        PassGame g(nlohmann::json::array({Placed(NameOf(c.pass),
                                                 c.pass == Pass::Vault   ? "VaultWall"
                                                 : c.pass == Pass::Slide ? "SlideBar"
                                                                         : "SwingBar",
                                                 {0.8f, 0.f, 6.f})}));
        g.Request(c.pass);
        auto* state = g.PassState();
        ASSERT_NE(state, nullptr);
        const vec3 start = state->Offset();
        // The offset is the runner's place as seen from the anchor: he stands at x = 0 and the
        // obstacle at 0.8, which gives -0.8. The tolerance leaves room for a small shift before
        // the request.
        EXPECT_NEAR(start.x, -0.8f, 0.05f);
        g.game.Seconds(0.25f);
        const vec3 now = state->Offset();
        // After 15 frames the vault and the slide have drawn the sideways part to 0, while the
        // swing still holds the value it began with.
        EXPECT_NEAR(now.x, c.keepsSideways ? start.x : 0.f, 1e-3f);
        EXPECT_NEAR(now.y, 0.f, 1e-3f);
        EXPECT_FLOAT_EQ(now.z, start.z) << "the distance along the move is kept";
        const engine::Transform& anchor = *g.Obstacle(c.pass).Point();
        // TransformPoint turns the offset back into world space, so this ties the runner's real
        // position to the anchor as it stands now, not as it stood at the start.
        EXPECT_NEAR(g.Player().transform().Position().x, anchor.TransformPoint(now).x, 1e-3f)
            << "the runner follows the anchor";
    }
}

TEST(PassStateTest, TheExitPushFollowsTheWayTheObstacleFaces) {
    // At 0 degrees the obstacle's directions and the world's agree, so a push wrongly applied in
    // world space could still pass; the turned obstacles tell the two apart.
    for (float yaw : {0.f, 180.f, 90.f}) {
        SCOPED_TRACE(yaw);
        PassGame g(nlohmann::json::array({Placed("Vault Wall", "VaultWall", {0.f, 0.f, 8.f}, yaw)}));
        game::AbstractAnimatedPassController& vault = g.Obstacle("Vault Wall");
        // Filled in at the moment the pass finishes. Reading the velocity after the wait would be
        // too late, since running has resumed by then and sets a speed of its own.
        vec3 exit{0.f};
        g.Request(Pass::Vault);
        // Heard after the pass state, which set the push.
        vault.Finish.Subscribe([&] { exit = g.Player().GetComponent<engine::Rigidbody>()->Velocity(); });
        ASSERT_TRUE(g.RunUntilRunning(3.f)) << "the vault never ended";
        // The setting is a velocity in the obstacle's own space, so the expected push is that
        // vector turned by the obstacle's rotation.
        const vec3 expected = vault.transform().TransformDirection(g.Settings().vaultEndVelocity);
        EXPECT_NEAR(exit.x, expected.x, 1e-3f);
        EXPECT_NEAR(exit.y, expected.y, 1e-3f);
        EXPECT_NEAR(exit.z, expected.z, 1e-3f);
    }
}

TEST(PassStateTest, TheSlideCrouchesTheCapsuleUntilItStopsHoweverItStops) {
    PassGame g;
    game::ColliderController& capsule = g.Player().ColliderController();
    g.Request(Pass::Slide);
    EXPECT_EQ(capsule.State(), game::ColliderController::States::Crouch);
    // Death cuts the slide off before its regular end, so the capsule must be raised wherever the
    // state stops and not just where the animation finishes. Otherwise it would stay crouched.
    g.Player().Die();
    EXPECT_EQ(capsule.State(), game::ColliderController::States::Stand) << "a death mid-slide stands it up";
}

TEST(PassStateTest, TheZiplinePoseLastsTheRideAndAGuardInReachIsStruckWithoutLeavingIt) {
    // The guard stands half a unit beside the line of the cable and 8 units beyond the zipline's
    // origin, so the ride itself brings the runner into reach.
    PassGame g(nlohmann::json::array(
        {Placed("Zipline", "Zipline", {0.f, 0.f, 4.f}),
         {{"name", "Guard"}, {"prefab", "prefabs/characters/Gunman"}, {"position", {0.5, 0, 12}}}}));
    auto& guard = *g.game.Object("Guard").GetComponent<game::ComputerPlayerController>();
    engine::Animator& animator = *g.Player().visuals->gameObject().GetComponent<engine::Animator>();
    g.Request(Pass::Zipline);
    ASSERT_NE(g.game.CurrentStateAs<game::ZiplineState>(), nullptr);
    EXPECT_TRUE(animator.GetBool(game::PlayerAnimatorNames::Zipline));
    bool leftTheRide = false;
    ASSERT_TRUE(g.game.RunUntil(
        [&] {
            // Latches if the ride is seen interrupted while the guard still stands. The state
            // check after the wait would miss a runner who left the cable to strike and then got
            // back on.
            if (!g.game.CurrentStateAs<game::ZiplineState>() && !guard.IsDead()) leftTheRide = true;
            return guard.IsDead();
        },
        3.f))
        << "the guard beside the cable was never struck";
    EXPECT_FALSE(leftTheRide);
    EXPECT_NE(g.game.CurrentStateAs<game::ZiplineState>(), nullptr) << "the ride goes on after the strike";
    ASSERT_TRUE(g.RunUntilRunning(3.f));
    // The flag was set by the request and must be cleared when the ride ends, or the runner would
    // keep hanging while he runs.
    EXPECT_FALSE(animator.GetBool(game::PlayerAnimatorNames::Zipline));
}

// Obstacles that cannot carry the runner: the move is refused with a log line naming the obstacle,
// and the runner runs on.
TEST(PassStateTest, AnIncompleteObstacleIsReportedAndTheRunnerRunsOn) {
    const nlohmann::json trigger = {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {1, 1, 1}}};
    // Each obstacle falls short in a different way. The vault has just its controller and trigger,
    // the slide has an animator but no anchor, and the first zipline's follower has no path. The
    // second has a path 10 units long but a speed of 0, so its rider never arrives.
    const nlohmann::json objects = nlohmann::json::array(
        {{{"name", "Bare Vault"},
          {"position", {-10, 0, 30}},
          {"components", {{{"type", "VaultController"}}, trigger}}},
         {{"name", "Pointless Slide"},
          {"position", {-5, 0, 30}},
          {"components",
           {{{"type", "SlideController"}},
            {{"type", "Animator"}, {"controller", {{"asset", "animations/SlideBar"}}}},
            trigger}}},
         {{"name", "Cableless Zipline"},
          {"position", {5, 0, 30}},
          {"components",
           {{{"type", "ZiplineController"},
             {"splineController", {{"ref", "follower"}, {"component", "SplineFollower"}}}},
            trigger}},
          {"children",
           {{{"id", "follower"}, {"name", "Rider"}, {"components", {{{"type", "SplineFollower"}}}}}}}},
         {{"name", "Stuck Zipline"},
          {"position", {10, 0, 30}},
          {"components",
           {{{"type", "ZiplineController"},
             {"splineController", {{"ref", "stuck"}, {"component", "SplineFollower"}}}},
            trigger}},
          {"children",
           {{{"id", "path"},
             {"name", "Cable"},
             {"components", {{{"type", "SplinePath"}, {"points", {{0, 1, 0}, {0, 1, 10}}}}}}},
            {{"id", "stuck"},
             {"name", "Rider"},
             {"components",
              {{{"type", "SplineFollower"},
                {"path", {{"ref", "path"}, {"component", "SplinePath"}}},
                {"speed", 0}}}}}}}}});
    PassGame g(objects);
    std::string log;
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([&](engine::Log::Level, const std::string& line) { log += line + "\n"; });
    struct Case {
        const char* name;
        Pass pass;
        float seconds;
    };
    // The first three are turned down within 0.1 s, six frames. The stuck zipline does start, and
    // only the time limit on a pass can end it, so its wait is that limit plus a second.
    for (const Case& c :
         {Case{"Bare Vault", Pass::Vault, 0.1f}, Case{"Pointless Slide", Pass::Slide, 0.1f},
          Case{"Cableless Zipline", Pass::Zipline, 0.1f},
          Case{"Stuck Zipline", Pass::Zipline, game::AbstractAnimatedPassState::kMaxPassDuration + 1.f}}) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so a name found below was logged for this obstacle.
        log.clear();
        g.Reset();
        g.Request(c.pass, g.Obstacle(c.name));
        EXPECT_TRUE(g.RunUntilRunning(c.seconds)) << "the runner is handed back to running";
        EXPECT_NE(log.find(c.name), std::string::npos) << "the log names the obstacle: " << log;
        // A refused slide must not leave the capsule crouched, and neither may a ride that was
        // given up.
        EXPECT_EQ(g.Player().ColliderController().State(), game::ColliderController::States::Stand);
    }
    // The sink refers to the local string, so it is removed before that string goes out of scope.
    // The loop uses EXPECT and not ASSERT, which lets a failing case still get here.
    engine::Log::SetSink({});
    engine::Log::SetEnabled(false);
}

}  // namespace
