/*
 * Checks the component that turns the joystick's deflection into the velocity and facing of a
 * physics body, and the move speed it reports. A typical test changes the settings, creates the
 * mover, holds a finger at some deflection while the mover has no control, then gives it control
 * for one step and reads the body. The settings are bound in CreateMover, so they have to be
 * changed before it. Each frame lasts one physics step, which lets the expected turns and speeds
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "JoystickWorld.h"
#include "engine/core/Math.h"
#include "engine/di/Container.h"
#include "game/input/IJoystickController.h"
#include "game/input/JoystickPlayerController.h"
#include "game/input/JoystickPlayerSettings.h"

namespace {

using engine::vec2;
using engine::vec3;
using input_testing::JoystickWorld;

constexpr double kStep = 0.02;  // one physics step per frame
constexpr vec2 kSteeringLanding{540.f, 900.f};
constexpr float kTopSpeed = 4.f;

// The angle about the vertical axis in degrees. A body facing +z has yaw 0, and turning towards +x
// makes it grow.
float Yaw(const engine::Rigidbody& body) {
    return engine::QuatToEuler(body.Rotation()).y;
}

// The mover on a floating body, fed by the real joystick widget through the real input and UI.
class JoystickPlayerControllerTest : public testing::Test {
  protected:
    JoystickWorld world;
    // Declared before the body, so that it exists when the body is added.
    engine::PhysicsWorld physics;
    game::InputController& input = world.AddInputController();
    engine::Rigidbody& body = input_testing::AddFloatingBody(world.t);
    game::JoystickPlayerSettings settings;
    engine::Container container{nullptr, &world.t.scene, "Move State"};
    game::JoystickPlayerController* mover = nullptr;

    JoystickPlayerControllerTest() {
        // The curve is a straight line scaled by y, so the speed at input t is simply t * 4.
        settings.playerSpeed.animationCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        settings.playerSpeed.y = kTopSpeed;
        settings.playerRotationSpeed = 100.f;
        settings.playerRotationSpeedTopVelocityMultiplier = 0.5f;
        settings.playerSpeedDeadZonePercentage = 0.1f;
    }

    // Builds the mover with the current settings, without control until a test hands it over.
    void CreateMover() {
        // What the mover is injected with has to be bound before it is instantiated at the end.
        container.BindInstance(input);
        container.Bind<game::IJoystickController>().FromInstance(*world.joystickController);
        container.Bind<game::JoystickPlayerSettings>().FromValue(settings);
        container.BindInstance(body);
        mover = &container.InstantiateComponentOnNewGameObject<game::JoystickPlayerController>();
        // Without this the mover would already steer during the frames that Hold runs, and a test
        // could no longer measure a single step.
        mover->SetHasControl(false);
    }

    // Puts a finger on the joystick and holds it at `deflection` (ring radii), so that the mover
    // sees it from its next step on.
    void Hold(vec2 deflection) {
        world.Down(1, kSteeringLanding);
        // The press gets its own frame before the move, because the deflection is measured from
        // where the finger landed.
        world.Frame(kStep);
        world.Move(1, JoystickWorld::Deflect(kSteeringLanding, deflection));
        world.Frames(2, kStep);
    }
    // Lifts the finger that Hold put down, so Hold has to come first.
    void Lift() {
        world.Up(1, kSteeringLanding);
        world.Frames(2, kStep);
    }

    // Control stays on afterwards, so further frames run by a test move the body too.
    void StepWithControl() {
        mover->SetHasControl(true);
        world.Frame(kStep);
    }
};

TEST_F(JoystickPlayerControllerTest, CentredKnobLeavesVelocityFacingAndSpeedAlone) {
    CreateMover();
    body.SetRotation(engine::EulerToQuat({0.f, 30.f, 0.f}));
    body.SetVelocity({1.f, 0.f, 2.f});
    Hold({0.f, 0.f});
    // Set after Hold, because the move speed decays in frames without control.
    mover->SetMoveSpeed(0.7f);
    // The finger has to be down here, so that the body is left alone because of the centred knob
    // and not for lack of a touch.
    ASSERT_TRUE(input.IsTouching());

    StepWithControl();

    EXPECT_NEAR(Yaw(body), 30.f, 1e-3f);
    EXPECT_NEAR(glm::distance(body.Velocity(), vec3(1.f, 0.f, 2.f)), 0.f, 1e-4f);
    EXPECT_FLOAT_EQ(mover->MoveSpeed(), 0.7f);
}

TEST_F(JoystickPlayerControllerTest, BelowTheDeadZoneTheBodyTurnsButKeepsItsPhysicsVelocity) {
    CreateMover();
    body.SetVelocity({0.f, 0.f, 2.f});
    // 0.05 is below the dead zone of 0.1, which holds back the velocity but not the turning.
    // Pushing the stick right means the world's +x.
    Hold({0.05f, 0.f});

    StepWithControl();

    EXPECT_NEAR(glm::distance(mover->LastDirection(), vec3(1.f, 0.f, 0.f)), 0.f, 1e-4f);
    EXPECT_GT(Yaw(body), 0.f);
    EXPECT_NEAR(glm::distance(body.Velocity(), vec3(0.f, 0.f, 2.f)), 0.f, 1e-4f);
}

struct SpeedCase {
    const char* name;
    // Decides whether the velocity points where the stick does or along the body's own facing.
    game::JoystickPlayerMovementTypes movementType;
    vec2 deflection;
    vec3 expectedVelocity;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class Speed : public JoystickPlayerControllerTest, public testing::WithParamInterface<SpeedCase> {};

// Deflection 0.55 lies halfway between the dead zone (0.1) and 1, so the speed is half the top
// speed; the vertical velocity stays the body's own.
TEST_P(Speed, FollowsTheCurveOverTheDeflectionBeyondTheDeadZone) {
    settings.movementType = GetParam().movementType;
    CreateMover();
    body.SetVelocity({0.f, 0.5f, 0.f});
    Hold(GetParam().deflection);

    StepWithControl();

    EXPECT_NEAR(glm::distance(body.Velocity(), GetParam().expectedVelocity), 0.f, 1e-3f)
        << body.Velocity().x << " " << body.Velocity().z;
}

// At 0.55 the curve input is (0.55 - 0.1) / (1 - 0.1) = 0.5, giving 0.5 * 4 = 2; at full
// deflection it is 1, giving 4. In the forward case the body also turns by more than a degree in
// this step. Its velocity still points along +z, so it uses the facing from before the turn;
// otherwise x would be about 0.05.
INSTANTIATE_TEST_SUITE_P(JoystickPlayerController, Speed,
                         testing::Values(SpeedCase{"JoystickDirectionRight",
                                                   game::JoystickPlayerMovementTypes::MoveJoystickDirection,
                                                   {0.55f, 0.f},
                                                   {2.f, 0.5f, 0.f}},
                                         SpeedCase{"JoystickDirectionFullBack",
                                                   game::JoystickPlayerMovementTypes::MoveJoystickDirection,
                                                   {0.f, -1.f},
                                                   {0.f, 0.5f, -kTopSpeed}},
                                         SpeedCase{"ForwardDirectionIgnoresWhereTheStickPoints",
                                                   game::JoystickPlayerMovementTypes::MoveForwardDirection,
                                                   {0.55f, 0.f},
                                                   {0.f, 0.5f, 2.f}}),
                         [](const testing::TestParamInfo<SpeedCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(JoystickPlayerControllerTest, TurnIsClampedToTheRateScaledByTheDeflection) {
    CreateMover();
    // The stick asks for a turn of 90 degrees, far more than one step allows, so the result is the
    // clamp itself.
    Hold({1.f, 0.f});

    StepWithControl();

    // 100 deg/s x lerp(1, 0.5, magnitude 1) x 0.02 s.
    EXPECT_NEAR(Yaw(body), 1.f, 1e-3f);
}

TEST_F(JoystickPlayerControllerTest, AfterLiftingTheBodyKeepsTurningWithItsVelocityAndNoSpin) {
    CreateMover();
    Hold({1.f, 0.f});
    mover->SetHasControl(true);
    // Three steps give the mover a last direction and turn the body part of the way, which leaves
    // some turning for after the lift.
    world.Frames(3, kStep);
    // Control is off while the finger lifts, so the yaw read below is still the one before the
    // step under test.
    mover->SetHasControl(false);
    Lift();
    ASSERT_FALSE(input.IsTouching());
    const float yawBefore = Yaw(body);
    body.SetVelocity({0.3f, 0.f, 0.4f});
    // The mover has to clear this spin. Left alone, it would add to the turning that the mover
    // does itself.
    body.SetAngularVelocity({0.f, 3.f, 0.f});

    StepWithControl();

    EXPECT_GT(Yaw(body), yawBefore);
    EXPECT_NEAR(glm::length(body.AngularVelocity()), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(body.Velocity(), vec3(0.3f, 0.f, 0.4f)), 0.f, 1e-4f);
}

TEST_F(JoystickPlayerControllerTest, WithoutControlMoveSpeedDecaysAndTheBodyIsLeftAlone) {
    CreateMover();
    Hold({1.f, 0.f});
    body.SetVelocity({0.f, 0.f, 1.f});
    mover->SetMoveSpeed(1.f);

    world.Frame(kStep);
    // Each step without control takes a fifth off what is left: 1, then 0.8, then 0.64.
    EXPECT_NEAR(mover->MoveSpeed(), 0.8f, 1e-4f);
    world.Frame(kStep);
    EXPECT_NEAR(mover->MoveSpeed(), 0.64f, 1e-4f);
    EXPECT_NEAR(Yaw(body), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(body.Velocity(), vec3(0.f, 0.f, 1.f)), 0.f, 1e-4f);
}

// The result is about 0.91 and not 1, because the body's speed allows for the dead zone and the
// value it is compared with does not. At full deflection both would be 4.
TEST_F(JoystickPlayerControllerTest, MoveSpeedComparesTheBodySpeedWithTheCurveAtTheRawDeflection) {
    settings.movementType = game::JoystickPlayerMovementTypes::MoveJoystickDirection;
    CreateMover();
    Hold({0.55f, 0.f});

    StepWithControl();

    // Speed 2 from the curve at t = 0.5, measured against the curve at 0.55 (2.2).
    EXPECT_NEAR(mover->MoveSpeed(), 2.f / (0.55f * kTopSpeed), 1e-3f);
}

TEST_F(JoystickPlayerControllerTest, PostProcessorsShapeTheVelocityInOrderOncePerKey) {
    settings.movementType = game::JoystickPlayerMovementTypes::MoveJoystickDirection;
    CreateMover();
    // These integers serve as keys by their addresses. Their values are not used.
    int first = 0;
    int second = 0;
    mover->RegisterVelocityPostProcessor(&first, [](const vec3& v) { return v * 2.f; });
    mover->RegisterVelocityPostProcessor(&second, [](const vec3& v) { return v + vec3(1.f, 0.f, 0.f); });
    // The key is already taken, so this one is ignored. Had it replaced the first, the result
    // below would be 2 * 100 + 1 = 201.
    mover->RegisterVelocityPostProcessor(&first, [](const vec3& v) { return v * 100.f; });
    Hold({0.55f, 0.f});

    StepWithControl();
    // Order shows in the result: doubling first gives 2 * 2 + 1 = 5, adding first would give (2 +
    // 1) * 2 = 6.
    EXPECT_NEAR(body.Velocity().x, 2.f * 2.f + 1.f, 1e-3f);

    mover->UnregisterVelocityPostProcessor(&first);
    world.Frame(kStep);
    // Back to 2 + 1 = 3, so each step starts from the curve's speed and not from the velocity
    // processed in the step before.
    EXPECT_NEAR(body.Velocity().x, 2.f + 1.f, 1e-3f);
}

TEST_F(JoystickPlayerControllerTest, SensitivityScalesTheDeflection) {
    settings.movementType = game::JoystickPlayerMovementTypes::MoveJoystickDirection;
    CreateMover();
    mover->SetSensitivity(0.5f);
    Hold({1.f, 0.f});

    StepWithControl();

    // Sensitivity applies before the dead zone: 1 * 0.5 gives (0.5 - 0.1) / 0.9, about 0.44, and
    // so a speed of about 1.78. Applied to the finished speed it would give 2.
    EXPECT_NEAR(body.Velocity().x, kTopSpeed * (0.5f - 0.1f) / 0.9f, 1e-3f);
}

}  // namespace
