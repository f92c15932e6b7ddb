/*
 * Runs the enemy's states frame by frame and checks when one gives way to another and what the
 * gun, laser, animator and collider do meanwhile. Idling or walking turns into shooting when the
 * player is seen, shooting into looking around when he is lost, and that ends back at the post or
 * on the patrol. Tests steer this by moving the player, then read the current state by its type or
 * measure the time until it changes. Aiming starts only after the stand-up animation, so several
 * tests wait for that first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/SplineFollower.h"
#include "game/enemies/EnemyWorld.h"
#include "game/enemies/states/ComputerIdleState.h"
#include "game/enemies/states/ComputerLookAroundState.h"
#include "game/enemies/states/ComputerShootPlayerState.h"
#include "game/enemies/states/ComputerStandAndAimAtPlayerState.h"
#include "game/enemies/states/ComputerWalkState.h"
#include "game/player/ColliderController.h"

namespace enemies_testing {
namespace {

using engine::vec3;
using LineTypes = game::AttributeWeaponController::LineTypes;

// Seconds in one frame at 60 frames a second. It turns frame counts into time and expresses
// tolerances as a number of frames.
constexpr float kFrame = 1.f / 60.f;

struct StatesTest : EnemyWorld {
    // A point `distance` metres from the origin, `bearing` degrees off +Z toward +X.
    static vec3 AtBearing(float bearing, float distance) {
        const float radians = glm::radians(bearing);
        return {std::sin(radians) * distance, 0.f, std::cos(radians) * distance};
    }
    // Null when the machine is in another state and also when it holds none, since a dynamic_cast
    // of null gives null. Tests can therefore use it both as a check and to reach the state.
    template <typename State>
    static State* Current(game::ComputerPlayerController& enemy) {
        return dynamic_cast<State*>(Machine(enemy).CurrentState());
    }
    // A blend into or out of Stand does not count, because the enemy begins to aim only when the
    // animation has fully settled.
    static bool Standing(game::ComputerPlayerController& enemy) {
        const engine::Animator& animator = AnimatorOf(enemy);
        return animator.CurrentStateInfo().IsName("Stand") && !animator.IsInTransition();
    }
    // A guard at the origin facing +Z, under control, a couple of frames in.
    game::ComputerPlayerController& ControlledGuard(engine::SplinePath* patrol = nullptr,
                                                    bool crouch = false) {
        auto& guard = Gunman({0.f, 0.f, 0.f}, 0.f, patrol, crouch);
        Frames(2);
        guard.SetControl(true);
        return guard;
    }
    // Seconds until `done` holds, in whole frames; -1 when it never did within `limit` seconds.
    template <typename Done>
    float SecondsUntil(Done done, float limit = 10.f) {
        // The default limit of 10 s becomes 600 frames. Results are whole frames, so callers
        // compare them with a few frames of slack.
        const int frames = FramesUntil(done, static_cast<int>(limit * 60.f));
        return frames < 0 ? -1.f : static_cast<float>(frames) * kFrame;
    }
    // Still straight ahead of a guard at the origin facing +Z, so it is the distance alone that
    // takes him out of sight.
    void HidePlayer() { player->transform().SetPosition({0.f, 0.f, 40.f}); }
};

struct ConeEntryCase {
    const char* name;
    float bearing;
    bool shoots;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ConeEntryCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows place the edge of the cone somewhere between 35 and 60 degrees without fixing its
// value. The player stands 7 m away in each of them, so the angle decides and not the range.
const std::vector<ConeEntryCase> kConeEntryCases = {
    {"Ahead", 0.f, true},
    {"InsideTheCone", 35.f, true},
    {"OutsideTheCone", 60.f, false},
    {"Behind", 180.f, false},
};

struct IdleTest : StatesTest, testing::WithParamInterface<ConeEntryCase> {};

TEST_P(IdleTest, AGuardStartsShootingWhenThePlayerIsSeenInsideItsCone) {
    HidePlayer();
    auto& guard = ControlledGuard();
    Frames(5);
    ASSERT_NE(Current<game::ComputerIdleState>(guard), nullptr);
    EXPECT_FALSE(GunOf(guard).Laser()->gameObject().ActiveSelf()) << "a guard's laser is off";

    // He appears only after the guard was found idling, so a change to shooting is the answer to
    // seeing him.
    player->transform().SetPosition(AtBearing(GetParam().bearing, 7.f));
    Frames(2);

    EXPECT_EQ(Current<game::ComputerShootPlayerState>(guard) != nullptr, GetParam().shoots);
    EXPECT_EQ(guard.IsLookingForPlayer(), GetParam().shoots);
}

INSTANTIATE_TEST_SUITE_P(Cases, IdleTest, testing::ValuesIn(kConeEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatesTest, ShootingWaitsForTheStandUpWithTheLaserAlreadyOnThenFiresAfterTheDelay) {
    player->transform().SetPosition({0.f, 0.f, 8.f});
    auto& guard = ControlledGuard();
    Frames(1);
    auto* shoot = Current<game::ComputerShootPlayerState>(guard);
    ASSERT_NE(shoot, nullptr);
    EXPECT_TRUE(GunOf(guard).Laser()->gameObject().ActiveSelf()) << "the laser is on during the stand-up";
    EXPECT_TRUE(AnimatorOf(guard).GetBool("standup"));

    int standUpFrames = 0;
    // The bound of 120 frames ends the loop even if the guard does not get up, and the assertion
    // after it then reports that.
    while (!Standing(guard) && standUpFrames < 120) {
        EXPECT_EQ(shoot->StartShootingProgress(), 0.f) << "no aiming before the stand-up is over";
        Frames(1);
        ++standUpFrames;
    }
    ASSERT_TRUE(Standing(guard));
    // A stand-up of only a few frames would leave the progress check in the loop with almost
    // nothing to observe.
    EXPECT_GT(standUpFrames, 5);

    // Timed from the end of the stand-up. Progress was held at 0 until then, so the whole start
    // delay is still to come.
    const float toShot = SecondsUntil([&] { return GunOf(guard).LastBullet() != nullptr; });
    EXPECT_NEAR(toShot, gameSettings.computerStartShootDelay, 3 * kFrame);
    EXPECT_EQ(GunOf(guard).LineType(), LineTypes::Active) << "locked on";
    ASSERT_GE(FramesUntil([&] { return !player->shots.empty(); }, 120), 0) << "the bullet reaches the player";
    EXPECT_NEAR(player->shots.front().direction.z, 1.f, 0.05f);
}

TEST_F(StatesTest, APlayerRightAtTheMuzzleIsHitAtOnceByTheCloseRangeCheck) {
    player->transform().SetPosition({0.f, 0.f, 6.f});
    auto& guard = ControlledGuard();
    ASSERT_GE(FramesUntil([&] { return Standing(guard); }, 120), 0);
    // He steps up to the raised gun: his front is a few centimetres past the muzzle, closer than
    // where the bullet's first stretch of flight begins, so the bullet alone would fly through him.
    // A tall player, so that the muzzle points at the straight part of his capsule.
    auto& capsule = *player->GetComponent<engine::CapsuleCollider>();
    // Centre 1.1 and height 2.2 make the capsule reach from his feet at 0 up to 2.2 m.
    capsule.SetCenter({0.f, 1.1f, 0.f});
    capsule.SetHeight(2.2f);
    const vec3 muzzle = GunOf(guard).BulletPosition().Position();
    // At the muzzle's sideways offset x, the front of a round capsule lies sqrt(r² - x²) before
    // its axis; a radius of 0.5 and an offset of 0.3 would give 0.4. Adding this and 0.09 to the
    // muzzle's z puts the surface, not the centre, 9 cm in front of the muzzle.
    const float surfaceBehindCentre = std::sqrt(capsule.Radius() * capsule.Radius() - muzzle.x * muzzle.x);
    player->transform().SetPosition({0.f, 0.f, muzzle.z + 0.09f + surfaceBehindCentre});
    ASSERT_GE(FramesUntil([&] { return !player->shots.empty(); }, 300), 0);

    EXPECT_EQ(player->shots.size(), 1u) << "one strike per shot";
    EXPECT_GT(player->shots.front().direction.z, 0.f);
    EXPECT_EQ(GunOf(guard).LastBullet(), nullptr) << "the bullet ends where it struck";
}

TEST_F(StatesTest, AimingProgressDrainsWhileTheAimIsOffThePlayer) {
    gameSettings.computerStandAimRotationLerp = 0.f;  // the guard holds its facing: only the player moves
    gameSettings.computerAimFollowRotationLerp = 0.f;
    player->transform().SetPosition({0.f, 0.f, 8.f});
    auto& guard = ControlledGuard();
    Frames(1);
    auto* shoot = Current<game::ComputerShootPlayerState>(guard);
    ASSERT_NE(shoot, nullptr);
    ASSERT_GE(FramesUntil([&] { return shoot->StartShootingProgress() >= 0.5f; }, 120), 0);
    const float before = shoot->StartShootingProgress();

    // About 10.6 degrees to the side and 8.1 m away. That keeps him within cone and range, so the
    // guard goes on shooting state but its aim no longer meets him.
    player->transform().SetPosition({1.5f, 0.f, 8.f});  // still in sight, off the aim ray
    Seconds(0.25f);
    // Progress drains by as much per second as it gains. From 0.5 it falls to 0.25 in a quarter of
    // a second, and the shot then comes 0.75 s after the aim is back on him.
    EXPECT_NEAR(shoot->StartShootingProgress(), before - 0.25f, 2 * kFrame);
    EXPECT_EQ(GunOf(guard).LineType(), LineTypes::Searching);
    EXPECT_EQ(GunOf(guard).LastBullet(), nullptr);

    player->transform().SetPosition({0.f, 0.f, 8.f});
    const float toShot = SecondsUntil([&] { return GunOf(guard).LastBullet() != nullptr; });
    EXPECT_NEAR(toShot, 1.f - (before - 0.25f), 3 * kFrame) << "the drained half must be aimed again";
}

TEST_F(StatesTest, ABulletStillInFlightBlocksTheNextShotAndHidesThePointer) {
    gameSettings.bulletSpeed = 2.f;  // 4 s to the player, longer than the 1.5 s reload
    player->transform().SetPosition({0.f, 0.f, 8.f});
    auto& guard = ControlledGuard();
    ASSERT_GE(FramesUntil([&] { return GunOf(guard).LastBullet() != nullptr; }, 300), 0);
    const game::BulletController* first = GunOf(guard).LastBullet();

    // 2.5 s lies past the 1.5 s reload and before the end of the 4 s flight, so only the bullet in
    // the air can be holding back the next shot.
    Seconds(2.5f);
    EXPECT_TRUE(GunOf(guard).CanShoot()) << "reloaded";
    EXPECT_EQ(GunOf(guard).LastBullet(), first) << "no second shot while the first one flies";
    EXPECT_FALSE(GunOf(guard).LaserPointer()->EmissionEnabled());

    ASSERT_GE(FramesUntil([&] { return !player->shots.empty(); }, 180), 0);
    // 60 frames are 1 s, less than a reload. Firing within that time shows that the gun reloaded
    // during the flight and waited only for the bullet to end.
    ASSERT_GE(FramesUntil([&] { return GunOf(guard).LastBullet() != nullptr; }, 60), 0)
        << "fires again at once";
    EXPECT_EQ(player->shots.size(), 1u);
}

TEST_F(StatesTest, ALostPlayerSendsTheShooterLookingAroundAndThenBackToItsPost) {
    player->transform().SetPosition({0.f, 0.f, 8.f});
    auto& guard = ControlledGuard();
    ASSERT_GE(FramesUntil([&] { return Standing(guard); }, 120), 0);
    Frames(2);

    HidePlayer();
    // Counted from the moment the player is out of range, so the result is the lose delay itself.
    const float toLookAround =
        SecondsUntil([&] { return Current<game::ComputerLookAroundState>(guard) != nullptr; });
    EXPECT_NEAR(toLookAround, gameSettings.computerLosePlayerDelay, 3 * kFrame);
    EXPECT_TRUE(guard.IsLookingForPlayer());
    EXPECT_EQ(GunOf(guard).LineType(), LineTypes::Inactive);
    EXPECT_TRUE(GunOf(guard).Laser()->gameObject().ActiveSelf()) << "the sweeping enemy keeps its beam";

    const float sweep = SecondsUntil([&] { return Current<game::ComputerIdleState>(guard) != nullptr; });
    // The setting works as a time, not a rate: each of the four legs lasts half of it, 4 x 0.5 = 2
    // times the setting in total. A larger value makes a slower sweep.
    EXPECT_NEAR(sweep, 2.f * gameSettings.computerLookAroundSpeed, 3 * kFrame)
        << "four legs of half the speed";
    EXPECT_FALSE(guard.OverrideAimPoint().has_value()) << "the lost player is forgotten";
    EXPECT_FALSE(guard.IsLookingForPlayer());
    EXPECT_NEAR(guard.transform().Forward().z, 1.f, 1e-3f) << "the sweep ends facing where it began";
}

TEST_F(StatesTest, ALostPlayerSendsAPatrolBackToWalking) {
    player->transform().SetPosition({0.f, 0.f, 8.f});
    auto& walker = ControlledGuard(&Path({{0.f, 0.f, 0.f}, {0.f, 0.f, -6.f}}));
    ASSERT_GE(FramesUntil([&] { return Standing(walker); }, 120), 0);
    HidePlayer();

    // The 300 frames, 5 s, have to cover both the lose delay and the whole look-around. The path
    // makes the enemy return to walking where a guard would go back to idling.
    EXPECT_GE(FramesUntil([&] { return Current<game::ComputerWalkState>(walker) != nullptr; }, 300), 0);
}

TEST_F(StatesTest, TheSweepSpotsThePlayerOnlyWhenItsFacingPassesOverHim) {
    player->transform().SetPosition({0.f, 0.f, 8.f});
    auto& guard = ControlledGuard();
    ASSERT_GE(FramesUntil([&] { return Standing(guard); }, 120), 0);
    HidePlayer();
    ASSERT_GE(FramesUntil([&] { return Current<game::ComputerLookAroundState>(guard) != nullptr; }, 120), 0);
    // The sweep turns away from him first (to -22.5 degrees and back) and then over him.
    player->transform().SetPosition(AtBearing(5.f, 6.f));

    // By now the sweep has not yet come round to his side. He is well within range, so being 5
    // degrees off the facing is what keeps him unseen.
    Seconds(0.95f);
    EXPECT_NE(Current<game::ComputerLookAroundState>(guard), nullptr) << "5 degrees off is not seen";
    const float spotted =
        SecondsUntil([&] { return Current<game::ComputerShootPlayerState>(guard) != nullptr; }, 1.f);
    // SecondsUntil gives -1 when the state did not come in time. This check rejects that, which
    // the upper bound alone would let pass.
    EXPECT_GT(spotted, 0.f);
    EXPECT_LT(spotted, 0.5f);
}

TEST_F(StatesTest, StandingAndAimingTurnsOntoThePlayerThenShoots) {
    player->transform().SetPosition(AtBearing(30.f, 7.f));
    auto& guard = Gunman({0.f, 0.f, 0.f});
    Frames(2);
    // Started on the machine directly, because SetControl would begin with idling. At 30 degrees
    // the player is inside the idle cone, and the guard would go straight to shooting without
    // passing through this state.
    Machine(guard).StartState<game::ComputerStandAndAimAtPlayerState>();
    EXPECT_TRUE(AnimatorOf(guard).GetBool("standup"));
    EXPECT_TRUE(GunOf(guard).Laser()->gameObject().ActiveSelf());

    ASSERT_GE(FramesUntil([&] { return Current<game::ComputerShootPlayerState>(guard) != nullptr; }, 300), 0);
    // The guard stands at the origin, so the player's position is also the direction to him.
    EXPECT_LT(engine::Angle(engine::Flat(guard.transform().Forward()),
                            engine::Flat(player->transform().Position())),
              1.5f);
}

TEST_F(StatesTest, StandingAndAimingLooksAroundOnceThePlayerIsOutOfSight) {
    HidePlayer();
    auto& guard = Gunman({0.f, 0.f, 0.f});
    Frames(2);
    Machine(guard).StartState<game::ComputerStandAndAimAtPlayerState>();
    ASSERT_GE(FramesUntil([&] { return Standing(guard); }, 120), 0);
    Frames(1);
    EXPECT_EQ(GunOf(guard).LineType(), LineTypes::Searching);

    // Measured from a frame after the stand-up, and close to the full delay is still expected.
    // Time spent getting up does not count toward losing the player.
    const float toLookAround =
        SecondsUntil([&] { return Current<game::ComputerLookAroundState>(guard) != nullptr; });
    EXPECT_NEAR(toLookAround, gameSettings.computerLosePlayerDelay, 3 * kFrame);
}

TEST_F(StatesTest, APatrolTurnsWalksToTheEndLooksAroundTurnsAboutAndWalksBack) {
    HidePlayer();
    auto& walker = ControlledGuard(&Path({{0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}}));
    auto* walk = Current<game::ComputerWalkState>(walker);
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(AnimatorOf(walker).GetBool("walk"));

    // The path runs along +X while the enemy starts out facing +Z, so a quarter turn comes first.
    // It is still going on at 0.3 s and has to be over by 0.8 s.
    Seconds(0.3f);
    EXPECT_NEAR(walker.transform().Position().x, 0.f, 1e-3f) << "turning first, not walking yet";
    Seconds(0.5f);
    EXPECT_EQ(walk->State(), game::ComputerWalkState::States::Walking);
    EXPECT_NEAR(walker.transform().Forward().x, 1.f, 0.02f) << "facing along the path";

    // One millimetre short of the end at 4, so that rounding in the position cannot keep the
    // condition from being met.
    ASSERT_GE(FramesUntil([&] { return walker.transform().Position().x >= 3.999f; }, 600), 0);
    Frames(2);
    EXPECT_EQ(walk->State(), game::ComputerWalkState::States::LookAround);
    // The direction is reversed as soon as the look-around starts, while the body goes on facing
    // the end of the path. Code that reads Direction must not take it for the facing.
    EXPECT_EQ(walk->Direction(), engine::SplineFollower::Direction::Backward);
    EXPECT_NEAR(walker.transform().Forward().x, 1.f, 0.02f) << "no turn during the look-around";
    ASSERT_GE(
        FramesUntil([&] { return walk->State() == game::ComputerWalkState::States::LookAroundRotated; }, 300),
        0);
    EXPECT_TRUE(AnimatorOf(walker).CurrentStateInfo().IsName("Walk")) << "turns once the look-around is over";

    ASSERT_GE(FramesUntil([&] { return walk->State() == game::ComputerWalkState::States::Walking; }, 120), 0);
    Seconds(1.f);
    EXPECT_LT(walker.transform().Position().x, 3.5f) << "walking back";
    EXPECT_NEAR(walker.transform().Forward().x, -1.f, 0.02f);
}

TEST_F(StatesTest, APatrolStartedAtTheEndOfItsPathWalksBackTowardTheStart) {
    HidePlayer();
    // He stands on the last point of the path with his back to its start. Walking backward along
    // it therefore has to follow from where he stands, not from where he faces.
    auto& walker = Gunman({4.f, 0.f, 0.f}, 90.f, &Path({{0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}}));
    Frames(2);
    walker.SetControl(true);

    auto* walk = Current<game::ComputerWalkState>(walker);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->Direction(), engine::SplineFollower::Direction::Backward);
    Seconds(2.f);
    EXPECT_LT(walker.transform().Position().x, 3.f);
}

TEST_F(StatesTest, APatrolSpotsThePlayerInItsCone) {
    player->transform().SetPosition({20.f, 0.f, 0.f});
    auto& walker = ControlledGuard(&Path({{0.f, 0.f, 0.f}, {6.f, 0.f, 0.f}}));
    Seconds(1.f);
    ASSERT_NE(Current<game::ComputerWalkState>(walker), nullptr) << "too far to be seen";

    // Six metres along +X, which is straight ahead now that the walker has turned onto its path,
    // and well within the range that hid him before.
    player->transform().SetPosition(walker.transform().Position() + vec3(6.f, 0.f, 0.f));
    Frames(2);
    EXPECT_NE(Current<game::ComputerShootPlayerState>(walker), nullptr);
    EXPECT_FALSE(AnimatorOf(walker).GetBool("walk"));
}

TEST_F(StatesTest, AGuardCrouchesOnlyWhileThePlayerIsFarAndShrinksOnceTheCrouchPlays) {
    // Behind the guard, so he cannot be seen at any distance. That leaves the distance alone to
    // decide about crouching, and the guard stays idle throughout.
    player->transform().SetPosition({0.f, 0.f, -20.f});
    auto& guard = ControlledGuard(nullptr, true);
    auto& capsule = *guard.gameObject().GetComponentInChildren<game::ColliderController>();
    Frames(1);
    EXPECT_TRUE(AnimatorOf(guard).GetBool("crouch"));
    // The animator flag is set first and the capsule follows when the crouch clip is playing.
    // Shrinking with the flag would leave a standing body with a low collider.
    EXPECT_EQ(capsule.State(), game::ColliderController::States::Stand) << "not before the crouch plays";

    ASSERT_GE(FramesUntil([&] { return capsule.State() == game::ColliderController::States::Crouch; }, 120),
              0);
    // Either clip is right, depending on whether the transition clip has already run into the
    // crouched idle.
    EXPECT_TRUE(AnimatorOf(guard).CurrentStateInfo().IsName("Stand To Crouch") ||
                AnimatorOf(guard).CurrentStateInfo().IsName("Crouch Idle"));

    player->transform().SetPosition({0.f, 0.f, -6.f});  // near, behind it: out of its cone
    Frames(1);
    EXPECT_FALSE(AnimatorOf(guard).GetBool("crouch"));
    // Growing back does not wait for an animation as shrinking does: a single frame after the
    // player comes near, the capsule is at standing size.
    EXPECT_EQ(capsule.State(), game::ColliderController::States::Stand);
    EXPECT_NE(Current<game::ComputerIdleState>(guard), nullptr);
}

TEST_F(StatesTest, AGuardWithoutTheCrouchFlagNeverCrouches) {
    // The same place that makes a guard with the flag crouch, so the flag is the only difference.
    player->transform().SetPosition({0.f, 0.f, -20.f});
    auto& guard = ControlledGuard();
    Seconds(1.f);
    EXPECT_FALSE(AnimatorOf(guard).GetBool("crouch"));
    EXPECT_TRUE(AnimatorOf(guard).CurrentStateInfo().IsName("Idle"));
}

TEST_F(StatesTest, AHitWhileShootingKnocksTheEnemyOutWithItsLaserOff) {
    player->transform().SetPosition({0.f, 0.f, 8.f});
    auto& guard = ControlledGuard();
    ASSERT_GE(FramesUntil([&] { return Standing(guard); }, 120), 0);

    guard.OnHit(guard.transform().Position() + vec3(0.f, 1.2f, 0.3f), {0.f, 0.f, -1.f}, 1.f);

    // No frame is run after the hit, so the knock-out has to be complete when OnHit returns: the
    // state is gone, the laser is off and the enemy is no longer looking for the player.
    EXPECT_TRUE(guard.IsDead());
    EXPECT_EQ(Machine(guard).CurrentState(), nullptr);
    EXPECT_FALSE(GunOf(guard).LaserEnabled());
    EXPECT_FALSE(guard.IsLookingForPlayer());
}

}  // namespace
}  // namespace enemies_testing
