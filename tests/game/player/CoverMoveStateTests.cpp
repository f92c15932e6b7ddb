/*
 * Plays sessions in which the player runs into a cover volume, slides along it, pushes it and
 * breaks out of it, in levels written as JSON. CoverObject, Wall and CoverTuning describe a level
 * and its settings; RunIntoCover brings the player to the cover and gives back the running state,
 * whose timers and push amount the tests read. After that a test works through the joystick and
 * the passing of time. The expected numbers follow from the positions, yaws and durations set
 * here, so changing one of these shifts them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "PlayerMovesSession.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "game/interactables/CoverController.h"
#include "game/player/ColliderController.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/player/states/CoverMoveState.h"
#include "game/player/states/DefaultMoveState.h"

namespace {

using engine::vec2;
using engine::vec3;
using player_moves::PlayerMovesSession;

// A cover volume 4 wide at z = 6 facing back down the level (the player slides along world x,
// its local right end lies at world x = -2), with its low wall behind it, shorter than the volume
// so the player can step past either end.
nlohmann::json CoverObject(const std::string& name, vec3 position, float yaw, float width,
                           const nlohmann::json& extra = nlohmann::json::object()) {
    // The extra keys are merged over the cover component, so they add to or replace what is there.
    // The id equals the name, which lets one cover refer to another by name.
    nlohmann::json cover = {{"type", "CoverController"}};
    cover.merge_patch(extra);
    return {{"id", name},
            {"name", name},
            {"layer", "Trigger"},
            {"position", {position.x, position.y, position.z}},
            {"rotation", {0, yaw, 0}},
            {"components",
             {cover,
              {{"type", "BoxCollider"},
               {"isTrigger", true},
               {"center", {0, 0.9, 0}},
               {"size", {width, 1.8, 0.8}}}}}};
}

nlohmann::json Wall(const std::string& name, vec3 position, vec3 size) {
    return {{"name", name},
            {"position", {position.x, position.y, position.z}},
            {"scale", {size.x, size.y, size.z}},
            {"components", {{{"type", "BoxCollider"}}}}};
}

// The volume spans x from -2 to 2 and z from 5.6 to 6.4. The wall spans x from -1.5 to 1.5, and
// its near face is at z = 6.7 - 0.2 = 6.5, just behind the volume.
nlohmann::json OneCover() {
    return {CoverObject("Cover", {0, 0, 6}, 180, 4), Wall("Wall", {0, 0.5f, 6.7f}, {3, 1, 0.4f})};
}

// Long break-out times unless a test wants them.
nlohmann::json CoverTuning(float back = 0.35f, float side = 0.25f) {
    // The two parameters are the seconds the stick has to be held before the player leaves away
    // from the wall or past an end; the other values are the same for every test here.
    return {{"breakFromCoverDuration", back},
            {"breakFromCoverSideDuration", side},
            {"breakFromCoverMinJoystick", 0.9},
            {"coverJoystickSensitivity", 0.6},
            {"coverPushDeadZone", 0.2},
            {"coverPushForce", 2},
            {"coverBreakOutPositionOffset", {0.3, 0, -0.8}},
            {"coverMaxAngleUntilForcedTransformJoystick", 50}};
}

// From the start to the cover: run (forward unless told) into the volume and wait until the model
// has turned.
game::CoverMoveState& RunIntoCover(PlayerMovesSession& game, vec2 toward = {0.f, 1.f}) {
    game.Play();
    game.joystick.Hold(toward);
    const bool inCover =
        game.RunUntil([&] { return game.CurrentStateAs<game::CoverMoveState>() != nullptr; }, 5.f);
    // This throws because the ASSERT macros cannot be used in a function that returns a value;
    // GoogleTest reports the exception as a failure of the test.
    if (!inCover) {
        const vec3 at = game.Player().transform().Position();
        throw std::runtime_error("the player never took cover; it stands at (" + std::to_string(at.x) + ", " +
                                 std::to_string(at.y) + ", " + std::to_string(at.z) + "), remembering " +
                                 (game.Player().RememberedCover() ? "a cover" : "no cover"));
    }
    game.joystick.Release();
    game.Seconds(0.4f);
    // Looked up again after the wait, so the caller gets the state that runs then. The reference
    // is meant for use while the player stays in this cover.
    return *game.CurrentStateAs<game::CoverMoveState>();
}

game::CoverController& CoverNamed(PlayerMovesSession& game, const std::string& name) {
    return *game.Object(name).GetComponent<game::CoverController>();
}

TEST(CoverMoveStateTest, RunningIntoACoverCrouchesOnItsCentrePlaneFacingItsForward) {
    PlayerMovesSession game(OneCover(), CoverTuning());
    game::CoverMoveState& cover = RunIntoCover(game);
    game::HumanPlayerController& player = game.Player();
    EXPECT_EQ(cover.CoverController(), &CoverNamed(game, "Cover"));
    EXPECT_EQ(player.RememberedCover(), &CoverNamed(game, "Cover"));
    EXPECT_NEAR(player.transform().Position().z, 6.f, 0.05f);
    EXPECT_EQ(player.ColliderController().State(), game::ColliderController::States::Cover);
    auto* animator = player.gameObject().GetComponentInChildren<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetBool(game::PlayerAnimatorNames::Cover));
    // The cover has a yaw of 180, so its forward is -z and the model faces back to where the
    // player came from.
    const vec3 facing = game.Object("Player").transform().Find("Visuals")->Forward();
    EXPECT_NEAR(facing.z, -1.f, 1e-3f);
}

TEST(CoverMoveStateTest, HoldingTowardAnEndStopsThePlayerThereUntilTheSideBreakOut) {
    struct Case {
        const char* what;
        vec2 stick;
        float end;  // the percentage of that end
    };
    // Facing back down the level, the screen's left is the cover's right end.
    for (const Case& c :
         {Case{"toward the right end", {-1.f, 0.f}, 1.f}, Case{"toward the left end", {1.f, 0.f}, -1.f}}) {
        SCOPED_TRACE(c.what);
        // A side time of 60 s cannot run out within the 6 s of holding, so the player stays at the
        // end while the timer grows.
        PlayerMovesSession game(OneCover(), CoverTuning(0.35f, 60.f));
        game::CoverMoveState& cover = RunIntoCover(game);
        game.joystick.Hold(c.stick);
        game.Seconds(6.f);
        ASSERT_EQ(game.CurrentStateAs<game::CoverMoveState>(), &cover)
            << "the player left the cover sideways";
        EXPECT_NEAR(cover.GetPlayerHorizontalPercentage(), c.end, 0.03f);
        EXPECT_GT(cover.TimeBreakingOutSide(), 1.f);
        EXPECT_NEAR(game.Player().transform().Position().z, 6.f, 0.05f);
    }
}

TEST(CoverMoveStateTest, PullingBackBreaksOutOnlyWhenHeldLongEnough) {
    struct Case {
        float pull;
        bool breaksOut;
    };
    // The back time is 0.35 s, so 0.2 s falls short and 0.5 s is past it. Both pulls expect one
    // pulse, which ties the pulse to the start of the pull and not to the break-out.
    for (const Case& c : {Case{0.2f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << "pulled for " << c.pull << " s");
        PlayerMovesSession game(OneCover(), CoverTuning(0.35f, 0.25f));
        RunIntoCover(game);
        // Pulses are counted as a difference, so those played on the way into the cover do not
        // matter.
        const uint64_t pulsesBefore = engine::Haptics::Current()->TotalPlayed();
        game.joystick.Hold({0.f, -1.f});
        game.Seconds(c.pull);
        game.joystick.Release();
        game.Seconds(0.1f);
        EXPECT_EQ(game.CurrentStateAs<game::DefaultMoveState>() != nullptr, c.breaksOut);
        EXPECT_EQ(game.Player().RememberedCover() == nullptr, c.breaksOut);
        EXPECT_EQ(engine::Haptics::Current()->TotalPlayed() - pulsesBefore, 1u)
            << "one pulse as the pull starts";
    }
}

TEST(CoverMoveStateTest, LettingGoResetsTheBackBreakOutAndTheNextPullPulsesAgain) {
    PlayerMovesSession game(OneCover(), CoverTuning(0.35f, 0.25f));
    game::CoverMoveState& cover = RunIntoCover(game);
    const uint64_t pulsesBefore = engine::Haptics::Current()->TotalPlayed();
    // Two pulls of 0.25 s add up to 0.5 s, more than the 0.35 s needed, so the player stays in
    // cover only if letting go sets the timer back to zero.
    for (int pull = 0; pull < 2; ++pull) {
        game.joystick.Hold({0.f, -1.f});
        game.Seconds(0.25f);
        EXPECT_GT(cover.TimeBreakingOutBack(), 0.2f);
        game.joystick.Release();
        game.Seconds(0.1f);
        EXPECT_FLOAT_EQ(cover.TimeBreakingOutBack(), 0.f);
    }
    EXPECT_EQ(game.CurrentStateAs<game::CoverMoveState>(), &cover);
    EXPECT_EQ(engine::Haptics::Current()->TotalPlayed() - pulsesBefore, 2u);
}

TEST(CoverMoveStateTest, SideBreakOutStepsPastTheEndAndIntoALinkedNeighbour) {
    struct Case {
        const char* what;
        bool linked;
    };
    for (const Case& c : {Case{"no neighbour", false}, Case{"neighbour linked at the right end", true}}) {
        SCOPED_TRACE(c.what);
        nlohmann::json objects = OneCover();
        if (c.linked) {
            // The first object is the cover and its first component is the CoverController, as
            // CoverObject lists it before the collider.
            objects[0]["components"][0]["transitionToRight"] = {{"ref", "Neighbour"},
                                                                {"component", "CoverController"}};
            // Around the corner past the right end: a wall along z whose cover faces +x.
            objects.push_back(CoverObject("Neighbour", {-2.9f, 0, 8.4f}, 90, 4));
            objects.push_back(Wall("Corner Wall", {-3.6f, 0.5f, 8.4f}, {0.4f, 1, 3.2f}));
        }
        PlayerMovesSession game(objects, CoverTuning(0.35f, 0.25f));
        game::CoverMoveState& cover = RunIntoCover(game);
        const vec3 breakOut = CoverNamed(game, "Cover").BreakOutPositionRight();
        game.joystick.Hold({-1.f, 0.f});
        // The stick is held until the move past the end has begun and is then released, so the
        // rest has to finish without input.
        ASSERT_TRUE(game.RunUntil([&] { return cover.IsAnimatingBreakOut(); }, 6.f));
        game.joystick.Release();
        game.Seconds(0.3f);
        const vec3 position = game.Player().transform().Position();
        if (c.linked) {
            auto* next = game.CurrentStateAs<game::CoverMoveState>();
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->CoverController(), &CoverNamed(game, "Neighbour"));
            EXPECT_NEAR(position.x, -2.9f, 0.1f) << "on the neighbour's centre plane";
        } else {
            EXPECT_NE(game.CurrentStateAs<game::DefaultMoveState>(), nullptr);
            EXPECT_EQ(game.Player().RememberedCover(), nullptr);
            EXPECT_NEAR(position.x, breakOut.x, 0.1f);
            EXPECT_NEAR(position.z, breakOut.z, 0.1f);
        }
    }
}

TEST(CoverMoveStateTest, PressingIntoAMovableCoverPushesItAwayAndSlowsTheSlide) {
    struct Case {
        float deflection;
        float push;
    };
    // Dead zone 0.2: push = clamp(lerp(-0.2, 1, deflection)), zero up to a deflection of 1/6.
    for (const Case& c : {Case{0.15f, 0.f}, Case{0.5f, 0.4f}, Case{1.f, 1.f}}) {
        SCOPED_TRACE(testing::Message() << "deflection " << c.deflection);
        // The cover is a child of the crate and lies at z = 6.75 - 0.75 = 6, so it moves along
        // with the body that is pushed. The frozen rotation keeps it from turning away from the
        // player.
        const nlohmann::json objects = {
            {{"name", "Crate"},
             {"position", {0, 0, 6.75}},
             {"components", {{{"type", "Rigidbody"}, {"mass", 40}, {"constraints", {"FreezeRotation"}}}}},
             {"children",
              {Wall("Block", {0, 0.5f, 0}, {3, 1, 0.5f}),
               CoverObject("Movable Cover", {0, 0, -0.75f}, 180, 4, {{"movable", true}})}}}};
        PlayerMovesSession game(objects, CoverTuning());
        game::CoverMoveState& cover = RunIntoCover(game);
        engine::Rigidbody& crate = *game.Object("Crate").GetComponent<engine::Rigidbody>();
        const float startZ = crate.Position().z;
        game.joystick.Hold({0.f, 1.f}, c.deflection);
        game.Seconds(1.f);
        // A deflection of 0.5 gives -0.2 + 1.2 * 0.5 = 0.4, and 0.15 gives -0.02, which is clamped
        // to 0.
        EXPECT_NEAR(cover.PushAmount(), c.push, 1e-4f);
        auto* animator = game.Player().gameObject().GetComponentInChildren<engine::Animator>();
        EXPECT_NEAR(animator->GetFloat(game::PlayerAnimatorNames::CoverPushSpeed), c.push, 1e-4f);
        const float moved = crate.Position().z - startZ;
        if (c.push == 0.f) {
            EXPECT_NEAR(moved, 0.f, 0.05f);
        } else {
            // The bound grows with the push: 0.12 m for a push of 0.4 and 0.3 m for a push of 1.
            EXPECT_GT(moved, 0.3f * c.push) << "the crate moves away from the player";
            EXPECT_NEAR(game.Player().transform().Position().z, crate.Position().z - 0.75f, 0.1f)
                << "the player stays on the volume's plane as it moves";
        }
        // Sideways along the wall while pressing: 30 % of the slide.
        const vec3 sideways = cover.OnPostProcessTransformedPlayerVelocity({1.f, 0.f, 0.f});
        // The factor does not depend on how hard the player presses: pushes of 0.4 and 1 slow the
        // slide alike.
        EXPECT_NEAR(sideways.x, c.push > 0.f ? 0.3f : 1.f, 1e-5f);
    }
}

TEST(CoverMoveStateTest, CoverTurnedAwayFromTheCameraReadsBreakOutsInItsOwnAxes) {
    // A cover facing +x: screen "down" is not away from its wall; its own +z (screen right) is.
    // The player starts beside it and runs left at the wall.
    PlayerMovesSession game(
        {CoverObject("Side Cover", {0, 0, 6}, 90, 4), Wall("Side Wall", {-0.7f, 0.5f, 6}, {0.4f, 1, 3})},
        CoverTuning(), {2.f, 0.f, 5.f});
    game::CoverMoveState& cover = RunIntoCover(game, {-1.f, 0.f});
    ASSERT_TRUE(CoverNamed(game, "Side Cover").UseTransformedJoystickForBreakOut());
    // Along this wall is up the screen, to its middle.
    game.joystick.Hold({0.f, 1.f});
    // This volume runs from z = 4 to 8, so at z = 5.5 the player is 1.5 m from the nearer end when
    // the stick turns.
    ASSERT_TRUE(game.RunUntil([&] { return game.Player().transform().Position().z >= 5.5f; }, 4.f));
    EXPECT_NEAR(game.Player().transform().Position().x, 0.f, 0.05f) << "on the centre plane";
    game.joystick.Hold({0.f, -1.f});
    game.Seconds(0.2f);
    EXPECT_FLOAT_EQ(cover.TimeBreakingOutBack(), 0.f) << "pulling down the screen runs along this wall";
    game.joystick.Hold({1.f, 0.f});
    // Longer than the back time of 0.35 s, so this pull has to break out.
    game.Seconds(0.6f);
    EXPECT_NE(game.CurrentStateAs<game::DefaultMoveState>(), nullptr)
        << "pushing away from the wall breaks out";
}

// Only running at the wall within its length takes cover: running through the volume along the
// wall, or at it from beyond its end, leaves the runner running.
TEST(CoverMoveStateTest, OnlyRunningAtTheWallWithinItsLengthTakesCover) {
    struct Case {
        const char* what;
        vec3 start;
        vec2 run;
        bool takesCover;
    };
    // The volume spans x from -1.5 to 1.5 and z from 5.6 to 6.4. The first runner crosses it at z
    // = 5.7 without heading for the wall, and the second runs 0.15 m beyond its end. The angled
    // one moves 0.6 m sideways for each metre forward and reaches z = 5.6 at about x = -0.54, well
    // within the wall's length.
    const Case cases[] = {
        {"along the wall through the volume", {-4.f, 0.f, 5.7f}, {1.f, 0.f}, false},
        {"past the end of the wall", {1.65f, 0.f, 4.f}, {0.f, 1.f}, false},
        {"at the wall", {0.5f, 0.f, 4.f}, {0.f, 1.f}, true},
        {"at the wall at an angle", {-1.5f, 0.f, 4.f}, {0.6f, 1.f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The volume is as long as its wall: the pose ends where the wall ends.
        PlayerMovesSession game(
            {CoverObject("Cover", {0, 0, 6}, 180, 3), Wall("Wall", {0, 0.5f, 6.7f}, {3, 1, 0.4f})},
            CoverTuning(), c.start);
        game.Play();
        game.joystick.Hold(c.run);
        bool tookCover = false;
        // The run stops at the first sign of cover; a case that takes none uses up the whole 1.5
        // s, so the refusal is watched all the way through.
        game.RunUntil(
            [&] {
                tookCover = tookCover || game.CurrentStateAs<game::CoverMoveState>() != nullptr;
                return tookCover;
            },
            1.5f);
        EXPECT_EQ(tookCover, c.takesCover);
    }
}

// A runner inside the volume who turns to run at the wall takes cover then.
TEST(CoverMoveStateTest, TurningAtTheWallInsideTheVolumeTakesCover) {
    PlayerMovesSession game(OneCover(), CoverTuning(), {-3.f, 0.f, 5.7f});
    game.Play();
    game.joystick.Hold({1.f, 0.f});
    // On the way from x = -3 the runner enters the volume at its edge, x = -2, and he is in front
    // of the wall when he turns, so it is the new direction that brings him into cover.
    ASSERT_TRUE(game.RunUntil([&] { return game.Player().transform().Position().x > -0.5f; }, 2.f));
    EXPECT_EQ(game.CurrentStateAs<game::CoverMoveState>(), nullptr) << "running along it is not cover";
    game.joystick.Hold({0.f, 1.f});
    EXPECT_TRUE(game.RunUntil([&] { return game.CurrentStateAs<game::CoverMoveState>() != nullptr; }, 1.f));
}

// Whichever way a cover faces, holding the joystick up the screen never carries the runner back
// down the level: he presses into the wall or slides along it.
TEST(CoverMoveStateTest, HoldingForwardInCoverNeverRunsTheRunnerBackward) {
    struct Case {
        const char* what;
        nlohmann::json objects;
        vec3 start;
        vec2 in;
    };
    // The last field is the stick direction that leads from the start to the wall. The two side
    // covers mirror each other: a yaw of 90 with the wall at x = -0.7, and 270 with it at 0.7.
    const Case cases[] = {
        {"facing back down the level", OneCover(), {0.f, 0.f, 0.f}, {0.f, 1.f}},
        {"facing across the level",
         {CoverObject("Cover", {0, 0, 6}, 90, 3), Wall("Wall", {-0.7f, 0.5f, 6}, {0.4f, 1, 3})},
         {2.f, 0.f, 5.f},
         {-1.f, 0.f}},
        {"facing the other way across",
         {CoverObject("Cover", {0, 0, 6}, 270, 3), Wall("Wall", {0.7f, 0.5f, 6}, {0.4f, 1, 3})},
         {-2.f, 0.f, 5.f},
         {1.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerMovesSession game(c.objects, CoverTuning(), c.start);
        RunIntoCover(game, c.in);
        // Measured once for all three directions, so ground lost during one hold still counts in
        // the next.
        const float startZ = game.Player().transform().Position().z;
        // Straight up the screen, then about 17 degrees to either side.
        for (const vec2 forward : {vec2(0.f, 1.f), vec2(0.3f, 1.f), vec2(-0.3f, 1.f)}) {
            game.joystick.Hold(forward);
            float lowest = startZ;
            // The predicate returns false each time and so does not end the run; it serves as a
            // probe that records the lowest z over the 0.6 s.
            game.RunUntil(
                [&] {
                    lowest = std::min(lowest, game.Player().transform().Position().z);
                    return false;
                },
                0.6f);
            EXPECT_GT(lowest, startZ - 0.05f)
                << "holding (" << forward.x << ", " << forward.y << ") ran him back";
        }
    }
}

}  // namespace
