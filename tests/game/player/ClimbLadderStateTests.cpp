/*
 * Plays the ladder in a session with a held joystick and checks two rules: the player mounts only
 * when the stick points nearly up the screen, and once on the ladder a resting stick keeps him at
 * his height. Both tests start the player at z = 3, next to the ladder, so the stick's direction
 * decides and not the way there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayerMovesSession.h"
#include "game/interactables/LadderView.h"
#include "game/player/states/ClimbLadderState.h"
#include "game/player/states/DefaultMoveState.h"

namespace {

using engine::vec2;
using player_moves::PlayerMovesSession;

// The shipped ladder on a 3-high wall at z = 4; the player starts just inside its volume.
nlohmann::json LadderOnAWall() {
    return {{{"name", "Ladder"}, {"prefab", "prefabs/interactables/Ladder"}, {"position", {0, 0, 4}}},
            {{"name", "Wall"},
             {"layer", "Ground"},
             {"position", {0, 1.5, 5}},
             {"scale", {6, 3, 2}},
             {"components", {{{"type", "BoxCollider"}}}}}};
}

struct SteeringCase {
    std::string name;
    // Degrees off straight up the screen, positive to the right.
    float angle;
    bool mounts;
};

std::ostream& operator<<(std::ostream& out, const SteeringCase& c) {
    return out << c.name;
}

class LadderSteering : public testing::TestWithParam<SteeringCase> {};

// The cases at 15 and 25 degrees on both sides bracket the limit of 20 without testing the edge
// itself.
TEST_P(LadderSteering, MountsOnlyWithinTwentyDegreesOfUp) {
    PlayerMovesSession game(LadderOnAWall(), nlohmann::json::object(), engine::vec3(0.f, 0.f, 3.f));
    game.Play();
    // Sine goes to x and cosine to y, so 0 degrees gives (0, 1), 90 gives (1, 0) and 180 gives (0,
    // -1).
    const float radians = glm::radians(GetParam().angle);
    game.joystick.Hold(vec2(std::sin(radians), std::cos(radians)), 0.97f);

    // The predicate ends the run as soon as the ladder state appears; a refusal uses up the full
    // second.
    const bool mounted =
        game.RunUntil([&] { return game.CurrentStateAs<game::ClimbLadderState>() != nullptr; }, 1.f);

    EXPECT_EQ(mounted, GetParam().mounts);
    game.joystick.Release();
}

INSTANTIATE_TEST_SUITE_P(
    Angles, LadderSteering,
    testing::Values(SteeringCase{"StraightUp", 0.f, true}, SteeringCase{"FifteenRight", 15.f, true},
                    SteeringCase{"FifteenLeft", -15.f, true}, SteeringCase{"TwentyFiveRight", 25.f, false},
                    SteeringCase{"TwentyFiveLeft", -25.f, false}, SteeringCase{"Sideways", 90.f, false},
                    SteeringCase{"Down", 180.f, false}),
    [](const testing::TestParamInfo<SteeringCase>& info) { return info.param.name; });

TEST(ClimbLadderState, StandingStillOnTheLadderHoldsTheHeight) {
    PlayerMovesSession game(LadderOnAWall(), nlohmann::json::object(), engine::vec3(0.f, 0.f, 3.f));
    game.Play();
    game.joystick.Hold({0.f, 1.f}, 0.97f);
    ASSERT_TRUE(game.RunUntil([&] { return game.Player().transform().Position().y > 1.f; }, 3.f));
    auto* climb = game.CurrentStateAs<game::ClimbLadderState>();
    ASSERT_NE(climb, nullptr);

    // The finger stays down with the knob at rest.
    game.joystick.Hold({0.f, 0.f}, 0.f);
    // The height is measured after a short pause, so the last of the climb is not counted as
    // drift.
    game.Seconds(0.1f);
    const float height = game.Player().transform().Position().y;
    game.Seconds(1.f);

    EXPECT_EQ(game.CurrentStateAs<game::ClimbLadderState>(), climb) << "a resting stick stays on the ladder";
    EXPECT_NEAR(game.Player().transform().Position().y, height, 0.02f) << "and neither sinks nor rises";
    game.joystick.Release();
}

}  // namespace
