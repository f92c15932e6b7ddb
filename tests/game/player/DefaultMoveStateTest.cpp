/*
 * Checks the extra speed a free-running player gains while the joystick is held near full
 * deflection on the ground. The fixture lays long ground, sets a linear boost curve and gives the
 * player control; each test then runs flat out and reads the top speed time, the velocity hook or
 * the animator. Easing the stick resets the time, while a lifted touch or leaving the ground lets
 * the velocity through unchanged.
 */
#include <gtest/gtest.h>

#include "engine/async/AnimationCurve.h"
#include "game/player/PlayerWorld.h"
#include "game/player/states/DefaultMoveState.h"

namespace {

using engine::vec2;
using engine::vec3;
using player_testing::PlayerWorld;

// Free running on long ground with a boost curve that is easy to read: 1 + 0.5 × the seconds at top
// speed, up to one second.
struct FreeRun : PlayerWorld {
    void SetUp() override {
        settings.runExtraMinimumJoystick = 0.95f;
        settings.runExtraSpeedCurve.animationCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        settings.runExtraSpeedCurve.x = 1.f;
        settings.runExtraSpeedCurve.y = 0.5f;
        Ground(-5.f, 200.f);
        SpawnWithControl();
    }

    game::DefaultMoveState& Run() {
        auto* state = CurrentStateAs<game::DefaultMoveState>();
        if (!state) throw std::runtime_error("the player is not running free");
        return *state;
    }

    void RunFlatOut(float seconds) {
        joystick.Hold(vec2(0.f, 1.f), 1.f);
        Touch(true);
        Seconds(seconds);
    }
};

TEST_F(FreeRun, HoldingTopSpeedBoostsTheFlatVelocityAlongTheCurve) {
    RunFlatOut(2.f);

    EXPECT_GT(Run().RunningTopSpeedTime(), 1.f);
    // Two seconds is past the curve's end, so the factor is 1 + 0.5 × 1 = 1.5: x goes from 2 to 3
    // and z from 3 to 4.5.
    const vec3 boosted = Run().OnPostProcessVelocity(vec3(2.f, -1.f, 3.f));
    EXPECT_NEAR(boosted.x, 3.f, 1e-4f);
    EXPECT_NEAR(boosted.y, -1.f, 1e-6f) << "the vertical velocity is left alone";
    EXPECT_NEAR(boosted.z, 4.5f, 1e-4f);
    EXPECT_GT(glm::length(engine::Flat(PlayerBody().Velocity())), 5.1f) << "the boost reaches the body";
}

TEST_F(FreeRun, EasingTheStickRestartsTheTopSpeedTime) {
    RunFlatOut(1.f);
    ASSERT_GT(Run().RunningTopSpeedTime(), 0.f);

    // 0.9 is under the 0.95 minimum and the touch stays down, so the deflection alone resets the
    // time.
    joystick.Hold(vec2(0.f, 1.f), 0.9f);
    t.Frame();

    EXPECT_FLOAT_EQ(Run().RunningTopSpeedTime(), 0.f);
}

TEST_F(FreeRun, ATouchThatEndsLeavesTheVelocityUnboosted) {
    RunFlatOut(2.f);
    Touch(false);
    t.Frame();

    EXPECT_EQ(Run().OnPostProcessVelocity(vec3(2.f, 0.f, 3.f)), vec3(2.f, 0.f, 3.f));
}

TEST_F(FreeRun, NoBoostInTheAir) {
    RunFlatOut(2.f);
    ASSERT_GT(Run().RunningTopSpeedTime(), 1.f);
    // Both lines add to the transform's position, so the body goes first; in the other order it
    // would be sent 12 up, not 6.
    PlayerBody().SetPosition(player->transform().Position() + vec3(0.f, 6.f, 0.f));
    player->transform().SetPosition(player->transform().Position() + vec3(0.f, 6.f, 0.f));
    t.Frame();

    EXPECT_FALSE(player->IsGrounded());
    EXPECT_EQ(Run().OnPostProcessVelocity(vec3(2.f, 0.f, 3.f)), vec3(2.f, 0.f, 3.f));
}

TEST_F(FreeRun, RunningTimeCountsWhileMovingAndEveryRunStartsAtZero) {
    RunFlatOut(1.f);
    EXPECT_NEAR(player->RunningTotalTime(), 1.f, 0.1f);

    player->SetControl(true);
    EXPECT_FLOAT_EQ(player->RunningTotalTime(), 0.f);
    EXPECT_FLOAT_EQ(Run().RunningTopSpeedTime(), 0.f);
}

TEST_F(FreeRun, TheAnimatorSpeedIsTheFlatSpeedOverTheBaseSpeed) {
    RunFlatOut(0.5f);
    const float flatSpeed = glm::length(engine::Flat(PlayerBody().Velocity()));
    // A one-millisecond frame updates the animator while the speed read above has hardly changed.
    t.Frame(0.001);

    EXPECT_NEAR(PlayerAnimator().GetFloat("speed"), flatSpeed / settings.playerSpeed, 0.05f);
}

}  // namespace
