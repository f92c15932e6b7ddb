/*
 * Drives a player onto a single ledge and checks how he hangs there. One helper does the approach
 * for both tests and returns the live hang state; from there the tests push the joystick sideways
 * or leave it alone, and compare the player's position with the ledge's end or the grip. Both also
 * ask the state whether a climb began, so an unwanted climb fails them even if the position fits.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PlayerMovesSession.h"
#include "engine/scene/Transform.h"
#include "game/interactables/EdgeHangController.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/EdgeHangState.h"

namespace {

using engine::vec3;
using player_moves::PlayerMovesSession;

// The shipped ledge, 4 wide, in the open at z = 6: nothing but its own ends stops a shuffle.
nlohmann::json OneLedge() {
    return {{{"name", "Ledge"}, {"prefab", "prefabs/interactables/Ledge"}, {"position", {0, 0, 6}}}};
}

constexpr float kDeflection = 0.97f;

// Runs forward until the hang state appears, for at most 5 seconds, then releases the stick and
// waits 0.4 seconds so the tests start from a settled hang. The reference is good only while that
// state lives.
game::EdgeHangState& RunOntoTheLedge(PlayerMovesSession& game) {
    game.Play();
    game.joystick.Hold({0.f, 1.f}, kDeflection);
    if (!game.RunUntil([&] { return game.CurrentStateAs<game::EdgeHangState>() != nullptr; }, 5.f))
        throw std::runtime_error("the player never grabbed the ledge");
    game.joystick.Release();
    game.Seconds(0.4f);
    return *game.CurrentStateAs<game::EdgeHangState>();
}

TEST(EdgeHangState, AShuffleStopsAtTheLedgesEndAndTurnsBack) {
    PlayerMovesSession game(OneLedge());
    game::EdgeHangState& hang = RunOntoTheLedge(game);
    const auto x = [&] { return game.Player().transform().Position().x; };
    const float start = x();

    game.joystick.Hold({1.f, 0.f}, kDeflection);
    game.Seconds(0.3f);
    EXPECT_GT(x(), start + 0.3f) << "pushing right shuffles right";
    game.Seconds(1.5f);
    const float atEnd = x();
    EXPECT_NEAR(hang.GetPlayerHorizontalPercentage(), 1.f, 0.05f) << "the shuffle stops at the right end";
    game.Seconds(0.5f);
    EXPECT_NEAR(x(), atEnd, 0.02f) << "pushing on at the end does not move the player";
    // Comparing addresses shows that the state from the first grab is still the current one, which
    // a type check alone would not.
    EXPECT_EQ(game.CurrentStateAs<game::EdgeHangState>(), &hang) << "and does not drop him";

    game.joystick.Hold({-1.f, 0.f}, kDeflection);
    game.Seconds(0.4f);
    EXPECT_LT(x(), atEnd - 0.5f) << "pushing left shuffles back";
    EXPECT_FALSE(hang.IsClimbing()) << "a sideways push never climbs";
    game.joystick.Release();
}

TEST(EdgeHangState, HangingHoldsTheBodyAtTheGripWithGravityOff) {
    PlayerMovesSession game(OneLedge());
    game::EdgeHangState& hang = RunOntoTheLedge(game);
    const vec3 grip = hang.EdgeHangController()->HangPoint().Position();
    game.Seconds(1.f);

    const vec3 at = game.Player().transform().Position();
    EXPECT_NEAR(at.y, grip.y, 0.03f) << "the body neither sinks nor floats";
    EXPECT_NEAR(at.z, grip.z, 0.03f) << "pulled to the grip's depth";
    EXPECT_FALSE(hang.IsClimbing());
}

}  // namespace
