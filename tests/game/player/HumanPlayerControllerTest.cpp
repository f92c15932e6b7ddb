/*
 * Exercises the player from warm-up through control, hops, death and revival, in a small world
 * built by the fixture. A test lays ground and sets its settings, spawns the player with or
 * without control, steps frames, and then reads the state, body, animator or recorded level
 * results. Later groups cover aim assist, the choice of a revive position from the recorded track,
 * and the cheer poses. The revive tests rely on positions being stored oldest first and taken from
 * the newest end.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/input/JoystickPlayerController.h"
#include "game/player/HumanPlayerTrackController.h"
#include "game/player/PlayerWorld.h"
#include "game/player/states/DeadState.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/IdleState.h"
#include "game/player/states/WarmUpState.h"

namespace {

using engine::vec2;
using engine::vec3;
using player_testing::PlayerWorld;

// Compares axis by axis, so a failure shows which component is off; the tolerance applies to each
// axis, not to the distance.
void ExpectNear(const vec3& actual, const vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using HumanPlayer = PlayerWorld;

TEST_F(HumanPlayer, WaitsInTheWarmUpFacingTheCameraUntilTheLevelGivesControl) {
    Ground(-5.f, 30.f);
    Spawn();

    EXPECT_NE(CurrentStateAs<game::WarmUpState>(), nullptr);
    EXPECT_TRUE(PlayerAnimator().GetBool("warm_up"));
    ExpectNear(player->visuals->Forward(), vec3(0.f, 0.f, -1.f));
    EXPECT_FALSE(player->HasControl());
}

TEST_F(HumanPlayer, ControlStartsFreeRunningAndTurnsTheModelBack) {
    Ground(-5.f, 30.f);
    Spawn();

    player->SetControl(true);
    Seconds(0.5f);

    EXPECT_NE(CurrentStateAs<game::DefaultMoveState>(), nullptr);
    EXPECT_TRUE(player->HasControl());
    EXPECT_FALSE(PlayerAnimator().GetBool("warm_up"));
    ExpectNear(player->visuals->Forward(), vec3(0.f, 0.f, 1.f));
}

TEST_F(HumanPlayer, TakingControlAwayStopsEveryStateAndTheBody) {
    Ground(-5.f, 30.f);
    SpawnWithControl();
    joystick.Hold(vec2(0.f, 1.f));
    Touch(true);
    Seconds(0.5f);

    player->SetControl(false);

    // No frame runs after control is taken away, so the state, the velocity and the animator value
    // must all be cleared inside the call itself.
    EXPECT_EQ(player->CurrentState(), nullptr);
    ExpectNear(PlayerBody().Velocity(), vec3(0.f));
    EXPECT_FLOAT_EQ(PlayerAnimator().GetFloat("speed"), 0.f);
    EXPECT_FALSE(player->HasControl());
}

TEST_F(HumanPlayer, EachFreeRunHasItsOwnJoystickMoverAndTheOldOneIsRemoved) {
    Ground(-5.f, 30.f);
    SpawnWithControl();
    // A yaw of 90 degrees turns the body from +z to +x, so the second run's starting direction can
    // be told from the first one's.
    player->transform().SetRotation(engine::EulerToQuat(vec3(0.f, 90.f, 0.f)));
    player->SetControl(true);
    t.Frame();

    const auto movers = t.runtime.Scenes().FindObjectsOfType<game::JoystickPlayerController>(true);
    ASSERT_EQ(movers.size(), 1u);
    // The new run heads where the body faces.
    ExpectNear(movers.front()->LastDirection(), vec3(1.f, 0.f, 0.f));
}

TEST_F(HumanPlayer, TheFirstGroundedFrameWithControlCountsAsALanding) {
    Ground(-5.f, 30.f);
    Spawn();
    // The flag is raised by hand so the landing has something to clear, and the haptics record is
    // emptied so that a pulse from spawning cannot be counted.
    PlayerAnimator().SetBool("jump", true);
    haptics.ClearRecord();

    player->SetControl(true);
    t.Frame();

    EXPECT_FALSE(PlayerAnimator().GetBool("jump"));
    EXPECT_EQ(LightPulses(), 1);
    t.Frames(5);
    EXPECT_EQ(LightPulses(), 1) << "standing on the ground is no new landing";
}

TEST_F(HumanPlayer, RunningOffALedgeHopsOnceAndTheLandingEndsTheHop) {
    Ground(-5.f, 3.f);
    Ground(3.f, 40.f, -3.f);
    SpawnWithControl();
    joystick.Hold(vec2(0.f, 1.f));
    Touch(true);

    int hops = 0;
    bool wasJumping = false;
    float upwardAfterHop = 0.f;
    bool landed = false;
    // A hop is the frame where "jump" turns on and a landing the frame where it turns off. The
    // loop ends at the first landing, or after 240 frames if none comes.
    for (int frame = 0; frame < 240 && !landed; ++frame) {
        t.Frame();
        const bool jumping = PlayerAnimator().GetBool("jump");
        if (jumping && !wasJumping) {
            ++hops;
            upwardAfterHop = PlayerBody().Velocity().y;
        }
        // Must be worked out before wasJumping is overwritten below, or the falling edge would
        // never be seen.
        landed = wasJumping && !jumping;
        wasJumping = jumping;
    }

    EXPECT_EQ(hops, 1);
    EXPECT_GT(upwardAfterHop, 0.f) << "the hop is an upward impulse";
    EXPECT_TRUE(landed);
    EXPECT_NEAR(player->transform().Position().y, -3.f, 0.2f);
}

TEST_F(HumanPlayer, AStepDownThatTheProbeStillReachesStartsNoHop) {
    Ground(-5.f, 3.f);
    // The drop is 0.5 here against 3 in the hop test, which keeps the lower ground within the
    // probe's reach.
    Ground(3.f, 40.f, -0.5f);
    SpawnWithControl();
    joystick.Hold(vec2(0.f, 1.f));
    Touch(true);

    bool everJumped = false;
    for (int frame = 0; frame < 90; ++frame) {
        t.Frame();
        everJumped = everJumped || PlayerAnimator().GetBool("jump");
    }

    // The edge is at z = 3, so passing 4 proves the step was really taken and the missing jump
    // means something.
    EXPECT_GT(player->transform().Position().z, 4.f) << "the player went down the step";
    EXPECT_FALSE(everJumped);
}

TEST_F(HumanPlayer, AShotWithoutControlThrowsTheBodyButIsNoDeath) {
    Ground(-5.f, 30.f);
    Spawn();

    player->OnHit(vec3(0.f, 1.2f, 0.f), vec3(0.f, 0.f, 1.f), 1.f);
    t.Frame();

    EXPECT_TRUE(PlayerBody().IsKinematic()) << "the ragdoll took over";
    EXPECT_FALSE(player->IsDead());
    EXPECT_EQ(CurrentStateAs<game::DeadState>(), nullptr);
    EXPECT_TRUE(level->finishes.empty());
}

TEST_F(HumanPlayer, AShotInPlayKillsOnceAndTheLevelIsLostOnce) {
    Ground(-5.f, 30.f);
    SpawnWithControl();

    player->OnHit(vec3(0.f, 1.2f, 0.f), vec3(0.f, 0.f, 1.f), 1.f);
    Seconds(0.5f);
    // The second hit and the direct Die() both arrive when the player is already dead; neither may
    // add another entry to the level's finishes.
    player->OnHit(vec3(0.f, 1.2f, 0.f), vec3(0.f, 0.f, 1.f), 1.f);
    player->Die();
    t.Frame();

    EXPECT_TRUE(player->IsDead());
    EXPECT_NE(CurrentStateAs<game::DeadState>(), nullptr);
    EXPECT_EQ(level->finishes, std::vector<bool>{false});
}

TEST_F(HumanPlayer, RequestsWithoutControlAreRefused) {
    Ground(-5.f, 30.f);
    Spawn();
    // Kept as a pointer so the test also notices a refused request that swaps in a new state of
    // the same type.
    game::IState* warmUp = player->CurrentState();

    player->TryStartMoveState();
    player->Die();
    t.Frame();

    EXPECT_EQ(player->CurrentState(), warmUp);
    EXPECT_FALSE(player->IsDead());
}

TEST_F(HumanPlayer, ReviveStandsThePlayerUpIdleWithTheSharedMaterialBack) {
    Ground(-5.f, 30.f);
    SpawnWithControl();
    // Local positions are saved in BodyParts() order before the shot, since the last loop matches
    // them to the limbs by index.
    std::vector<vec3> limbPositions;
    for (const auto& part : player->BodyParts())
        limbPositions.push_back(part.Rigidbody->transform().LocalPosition());
    player->OnHit(vec3(0.f, 1.5f, 0.f), vec3(0.f, 0.f, 1.f), 1.f);
    Seconds(1.f);
    // Makes sure the death really created a material of its own; otherwise the null check after
    // the revival would prove nothing.
    ASSERT_NE(player->InstantiatedMaterialIfAny(), nullptr);

    player->Revive(vec3(0.f, 0.f, 5.f));
    t.Frame();

    EXPECT_FALSE(player->IsDead());
    EXPECT_NE(CurrentStateAs<game::IdleState>(), nullptr);
    EXPECT_NEAR(player->transform().Position().z, 5.f, 0.1f);
    EXPECT_FALSE(PlayerBody().IsKinematic()) << "the ragdoll is off again";
    EXPECT_EQ(player->InstantiatedMaterialIfAny(), nullptr);
    // The body's limbs share the mannequin material again; accessories (the gloves) keep their own.
    int limbs = 0;
    for (auto* renderer : player->visuals->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        const bool limb = renderer->gameObject().Name() == "Mesh";
        limbs += limb ? 1 : 0;
        if (limb)
            EXPECT_EQ(renderer->SharedMaterial(), player->SharedMaterial());
        else
            EXPECT_NE(renderer->SharedMaterial(), player->SharedMaterial());
    }
    // Without this count the loop would also pass if no renderer were named "Mesh".
    EXPECT_GT(limbs, 10);
    EXPECT_TRUE(PlayerAnimator().Enabled());
    // The sockets are checked only after another 1.2 seconds, so this asks where the limbs end up
    // and not where they are on the first frame.
    Seconds(1.2f);
    ASSERT_EQ(limbPositions.size(), player->BodyParts().size());
    for (size_t i = 0; i < limbPositions.size(); ++i) {
        const engine::Transform& limb = player->BodyParts()[i].Rigidbody->transform();
        EXPECT_NEAR(glm::distance(limb.LocalPosition(), limbPositions[i]), 0.f, 0.05f)
            << limb.gameObject().Name() << " is back in its socket";
    }
}

TEST_F(HumanPlayer, TheQuickPunchesAlternateStartingWithTheFirst) {
    Ground(-5.f, 30.f);
    SpawnWithControl();
    std::vector<std::string> played;
    for (int i = 0; i < 3; ++i) {
        player->PlayAlternatingQuickPunchAnimation();
        t.Frames(2);
        // Two frames after the call the animator may still be blending, in which case the punch is
        // the next state; once the blend is over it is the current one. The 30 frames below let
        // each punch move on before the following one.
        played.emplace_back(PlayerAnimator().NextStateInfo().Valid()
                                ? PlayerAnimator().NextStateInfo().name
                                : PlayerAnimator().CurrentStateInfo().name);
        t.Frames(30);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Pet 0", "Pet 1", "Pet 0"}));
}

// ---- Aim assist: the player at the origin looking along +z ----

struct AimCase {
    std::string name;
    std::vector<vec3> enemies;
    int chosen;  // index into enemies, -1 for none
    // The flat offset to the chosen enemy, not a unit vector: an enemy at (0, 4, 3) gives (0, 0,
    // 3). With no enemy it is the player's forward, (0, 0, 1).
    vec3 direction;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const AimCase& c, std::ostream* os) {
    *os << c.name;
}

class AimAssist : public PlayerWorld, public testing::WithParamInterface<AimCase> {};

TEST_P(AimAssist, TheFirstEnemyInsideTheConeWinsNotTheNearest) {
    settings.aimAssistMaxDistance = 6.f;
    settings.aimAssistMaxAngle = 90.f;
    Ground(-5.f, 30.f);
    std::vector<game::ComputerPlayerController*> enemies;
    // Pointers are stored in creation order, so that the case's index picks the same enemy in both
    // lists.
    for (const vec3& position : GetParam().enemies) enemies.push_back(&Enemy(position));
    Spawn();

    const auto aim = player->GetAimAssist();

    // The sign is tested first because -1 cast to size_t would become a huge index.
    EXPECT_EQ(aim.enemy, GetParam().chosen < 0 ? nullptr : enemies[static_cast<size_t>(GetParam().chosen)]);
    ExpectNear(aim.direction, GetParam().direction, 1e-2f);
}

// Both limits are exclusive. An enemy at distance 6 is passed over for the next one at 5, and (3,
// 0, 0) lies at exactly 90 degrees and is out, while (3, 0, 0.1) is at about 88.1 degrees and is
// in.
INSTANTIATE_TEST_SUITE_P(
    Cases, AimAssist,
    testing::Values(AimCase{"NoEnemyLooksAhead", {}, -1, {0.f, 0.f, 1.f}},
                    AimCase{"OneAhead", {{1.f, 0.f, 3.f}}, 0, {1.f, 0.f, 3.f}},
                    AimCase{"ListOrderBeatsDistance", {{0.f, 0.f, 5.f}, {0.f, 0.f, 2.f}}, 0, {0.f, 0.f, 5.f}},
                    AimCase{
                        "ExactlyAtMaxDistanceIsOut", {{0.f, 0.f, 6.f}, {0.f, 0.f, 5.f}}, 1, {0.f, 0.f, 5.f}},
                    AimCase{"ExactlyAtMaxAngleIsOut", {{3.f, 0.f, 0.f}}, -1, {0.f, 0.f, 1.f}},
                    AimCase{"JustInsideTheAngle", {{3.f, 0.f, 0.1f}}, 0, {3.f, 0.f, 0.1f}},
                    AimCase{"HeightDoesNotCount", {{0.f, 4.f, 3.f}}, 0, {0.f, 0.f, 3.f}}),
    [](const testing::TestParamInfo<AimCase>& info) { return info.param.name; });

TEST_F(PlayerWorld, AimingAtATargetLooksPastItForAnotherEnemy) {
    settings.aimAssistMaxDistance = 6.f;
    settings.aimAssistMaxAngle = 30.f;
    Ground(-5.f, 30.f);
    auto& target = Enemy(vec3(0.f, 0.f, 2.f));
    Enemy(vec3(0.5f, 0.f, 4.f));
    Spawn();

    // The target is first in the list and straight ahead, so it would win if it were not left out.
    // The other enemy is about 7 degrees off and 4.03 away, inside both limits.
    ExpectNear(player->GetAimAssistDirection(target.transform()), vec3(0.5f, 0.f, 4.f));
}

// ---- Revive positions ----

TEST_F(PlayerWorld, ARevivePositionBeforeAnythingWasRecordedIsWhereControlWasGiven) {
    // Ten seconds is longer than the one-second run, so the track is still empty when the player
    // dies and the place where control was given has to serve.
    settings.playerTrackInterval = 10.f;
    Ground(-5.f, 30.f);
    SpawnWithControl(vec3(0.f, 0.f, 1.f));
    joystick.Hold(vec2(0.f, 1.f));
    Touch(true);
    Seconds(1.f);
    player->Die();

    vec3 position{0.f};
    EXPECT_NO_THROW(position = player->GetAndPopRevivePosition());
    ExpectNear(position, vec3(0.f, 0.f, 1.f), 0.05f);
}

TEST_F(PlayerWorld, ARevivePositionForAPlayerThatNeverHadControlIsWhereItStands) {
    Ground(-5.f, 30.f);
    Spawn(vec3(2.f, 0.f, 3.f));
    ExpectNear(player->GetAndPopRevivePosition(), player->transform().Position());
}

TEST_F(PlayerWorld, GroundedPositionsAreRecordedEveryIntervalAndUsedNewestFirst) {
    settings.playerTrackInterval = 0.5f;
    Ground(-5.f, 40.f);
    SpawnWithControl();
    joystick.Hold(vec2(0.f, 1.f));
    Touch(true);
    // At an interval of 0.5, a run of 1.6 seconds records at about 0.5, 1.0 and 1.5, which makes
    // three positions with the oldest at index 0.
    Seconds(1.6f);
    const auto* track = player->GetComponent<game::HumanPlayerTrackController>();
    // A copy, because the calls below remove entries from the track itself.
    const std::vector<vec3> recorded = track->Positions();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_LT(recorded[0].z, recorded[1].z) << "the player ran forward between records";

    ExpectNear(player->GetAndPopRevivePosition(), recorded[2]);
    ExpectNear(player->GetAndPopRevivePosition(), recorded[1]);
    EXPECT_EQ(track->Positions().size(), 1u) << "popped positions are gone";
}

TEST_F(PlayerWorld, NothingIsRecordedInTheAir) {
    settings.playerTrackInterval = 0.1f;
    Ground(-5.f, 1.f);
    Ground(1.f, 40.f, -30.f);
    SpawnWithControl();
    joystick.Hold(vec2(0.f, 1.f));
    Touch(true);
    Seconds(0.5f);
    const size_t beforeFall = player->GetComponent<game::HumanPlayerTrackController>()->Positions().size();
    // This spans eight intervals of 0.1, so an unchanged count means recording has stopped. The
    // lower ground is 30 down to keep a landing out of this window.
    Seconds(0.8f);

    EXPECT_EQ(player->GetComponent<game::HumanPlayerTrackController>()->Positions().size(), beforeFall);
}

}  // namespace

namespace {

// Three revive positions recorded on a straight run, and two guards standing far off to the side
// until a test places them.
struct ReviveTrack : PlayerWorld {
    std::vector<vec3> recorded;

    void SetUp() override {
        settings.playerTrackInterval = 0.5f;
        settings.playerTrackMinDistanceToEnemy = 4.f;
        settings.computerSightDistance = 9.f;
        settings.computerConeAngle = 40.f;
        Ground(-5.f, 80.f);
        // At 40 to either side the guards are well beyond both the 4 of nearness and the 9 of
        // sight, so they rule nothing out until Place() moves them.
        Guard(vec3(40.f, 0.f, 0.f), 0.f);
        Guard(vec3(-40.f, 0.f, 0.f), 0.f);
        SpawnWithControl();
        joystick.Hold(vec2(0.f, 1.f));
        Touch(true);
        Seconds(1.6f);
        player->Die();
        recorded = player->GetComponent<game::HumanPlayerTrackController>()->Positions();
        // A fatal failure in SetUp keeps the test body from running, so the tests can index
        // recorded up to 2 without checking.
        ASSERT_EQ(recorded.size(), 3u);
        ASSERT_GT(recorded[1].z - recorded[0].z, 1.f);
    }

    // Puts a guard on the line of the run, x = 0. A yaw of 0 looks along the run toward +z, and
    // 180 looks back down it.
    void Place(size_t guard, float z, float yaw) {
        GuardAt(guard).transform().SetPosition(vec3(0.f, 0.f, z));
        GuardAt(guard).transform().SetRotation(engine::EulerToQuat(vec3(0.f, yaw, 0.f)));
    }
    size_t Left() { return player->GetComponent<game::HumanPlayerTrackController>()->Positions().size(); }
};

TEST_F(ReviveTrack, APositionAGuardStandsCloseToIsSkippedAndGone) {
    // Looking away, just past the newest position: only nearness counts.
    Place(0, recorded[2].z + 0.5f, 0.f);
    ASSERT_LT(recorded[2].z + 0.5f - recorded[0].z, 4.f + 4.f);
    // With positions 2 apart, the guard is 0.5, 2.5 and 4.5 from the newest, middle and oldest.
    // The first two fall within the minimum of 4, so only the oldest is left.
    const bool oldestFar = recorded[2].z + 0.5f - recorded[0].z > 4.f;
    const bool middleNear = recorded[2].z + 0.5f - recorded[1].z <= 4.f;
    ASSERT_TRUE(oldestFar && middleNear) << "the run spaced the positions unexpectedly";

    ExpectNear(player->GetAndPopRevivePosition(), recorded[0]);
    EXPECT_EQ(Left(), 0u) << "the unsafe positions were dropped";
}

TEST_F(ReviveTrack, APositionInAGuardsSightIsSkipped) {
    // Facing the run from just beyond sight of the oldest position.
    const float z = recorded[0].z + settings.computerSightDistance + 1.5f;
    ASSERT_LT(z - recorded[1].z, settings.computerSightDistance + 1.f);
    // With positions 2 apart, the guard is 10.5, 8.5 and 6.5 from the oldest, middle and newest.
    // None is within 4, so nearness plays no part; the two newer ones are rejected because they
    // lie inside the sight distance of 9.
    Place(0, z, 180.f);

    ExpectNear(player->GetAndPopRevivePosition(), recorded[0]);
}

TEST_F(ReviveTrack, ThePlayerBehindAGuardIsOutOfSight) {
    // Five is more than the minimum of 4 but less than the sight distance of 9, so only the
    // guard's facing decides, and it looks away.
    const float z = recorded[2].z + 5.f;
    Place(0, z, 0.f);

    ExpectNear(player->GetAndPopRevivePosition(), recorded[2]);
    EXPECT_EQ(Left(), 2u) << "a safe position leaves the older ones for later";
}

TEST_F(ReviveTrack, WhenEveryPositionIsUnsafeTheOldestIsUsed) {
    // With positions 2 apart, the first guard is 2 from the newest and on top of the middle one,
    // and the second is 1 from the oldest. All three are too near, so the fallback is used and the
    // track ends up empty.
    Place(0, recorded[1].z, 0.f);
    Place(1, recorded[0].z - 1.f, 0.f);

    ExpectNear(player->GetAndPopRevivePosition(), recorded[0]);
    EXPECT_EQ(Left(), 0u);
}

}  // namespace

namespace {

// The cheers as they read on screen: which hands end up above the head.
struct CheerCase {
    std::string trigger;
    bool leftUp;
    bool rightUp;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const CheerCase& c, std::ostream* os) {
    *os << c.trigger;
}

class CheerPose : public PlayerWorld, public testing::WithParamInterface<CheerCase> {};

TEST_P(CheerPose, HandsGoUpAboveTheHead) {
    Ground(-5.f, 30.f);
    SpawnWithControl();
    PlayerAnimator().SetTrigger(GetParam().trigger);
    Seconds(0.5f);

    engine::Transform& visuals = *player->visuals;
    const float head = visuals.Find("Pelvis/Spine/Chest/Head")->Position().y;
    const auto handY = [&](const std::string& side) {
        return visuals.Find("Pelvis/Spine/Chest/" + side + "UpperArm/" + side + "LowerArm/" + side + "Hand")
            ->Position()
            .y;
    };
    // Comparing the two booleans checks both directions: in "cheer3" the left hand must stay at or
    // below the head, not merely be ignored.
    EXPECT_EQ(handY("Left") > head, GetParam().leftUp);
    EXPECT_EQ(handY("Right") > head, GetParam().rightUp);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheerPose,
                         testing::Values(CheerCase{"cheer", true, true}, CheerCase{"cheer2", true, true},
                                         CheerCase{"cheer3", false, true}, CheerCase{"cheer4", true, true}),
                         [](const testing::TestParamInfo<CheerCase>& info) { return info.param.trigger; });

}  // namespace
