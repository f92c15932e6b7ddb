/*
 * Puts enemies into a physics world and checks their controller: starting and stopping the state
 * machine, seeing the player, aiming with the laser, ignoring collisions and being knocked out.
 * Tests place gunmen, run a few frames and then question the controller, its gun or its machine.
 * Sight, cone and chain tests take their positions from tables. The knock-out tests follow a hit
 * through to the thrown body, its layers, the signal and the gems that end up as coins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "game/enemies/EnemyWorld.h"
#include "game/enemies/states/ComputerDieState.h"
#include "game/enemies/states/ComputerIdleState.h"
#include "game/enemies/states/ComputerWalkState.h"
#include "game/player/ColliderController.h"

namespace enemies_testing {
namespace {

using engine::vec3;

struct ControllerTest : EnemyWorld {};

TEST_F(ControllerTest, ControlStartsGuardingOrPatrollingAndTakingItAwayStopsEveryState) {
    auto& guard = Gunman({-3.f, 0.f, 0.f});
    // The path is what makes this gunman a patrol. Without one, as for the guard above, gaining
    // control leads to idling instead of walking.
    auto& patrol = Gunman({3.f, 0.f, 0.f}, 0.f, &Path({{3.f, 0.f, 0.f}, {3.f, 0.f, -4.f}}));
    Frames(2);

    guard.SetControl(true);
    patrol.SetControl(true);
    EXPECT_TRUE(InState<game::ComputerIdleState>(guard));
    EXPECT_TRUE(InState<game::ComputerWalkState>(patrol));
    EXPECT_TRUE(guard.HasControl());

    guard.SetControl(false);
    patrol.SetControl(false);
    EXPECT_EQ(Machine(guard).CurrentState(), nullptr);
    EXPECT_EQ(Machine(patrol).CurrentState(), nullptr);
}

// Where the player stands, on the ground plane from the eye of a guard at the origin facing +Z
// (the eye is about 1.7 m up, the player's aim point 1.3 m above his feet), and what the sight
// test says.
struct SightCase {
    const char* name;
    vec3 player;
    bool wall;  // a wall between them
    bool seen;
    // Expected degrees between the guard's facing and the player. An offset of {6, 0, 6} is as far
    // to the side as ahead, which gives 45.
    float angle;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const SightCase& c, std::ostream* os) {
    *os << c.name;
}

// The limit itself is out of sight: 11.9 m is seen and 12 m is not. {6, 0, 6} is about 8.5 m away
// and so in range. A step of 0.3 m still leaves the player's body across a ray at eye height, but
// with his feet at 4 m the ray passes below him.
const std::vector<SightCase> kSightCases = {
    {"StraightAhead", {0.f, 0.f, 6.f}, false, true, 0.f},
    {"JustInsideTheSightDistance", {0.f, 0.f, 11.9f}, false, true, 0.f},
    {"ExactlyAtTheSightDistanceIsNotSeen", {0.f, 0.f, 12.f}, false, false, 0.f},
    {"FarBeyondTheSightDistance", {0.f, 0.f, 20.f}, false, false, 0.f},
    {"ToTheSideStillInRange", {6.f, 0.f, 6.f}, false, true, 45.f},
    {"BehindIsSeenButAtTheWrongAngle", {0.f, 0.f, -6.f}, false, true, 180.f},
    {"BehindAWall", {0.f, 0.f, 6.f}, true, false, 0.f},
    {"OnAStepReachedByTheLevelRay", {0.f, 0.3f, 8.f}, false, true, 0.f},
    {"HighAboveMissedByTheNearlyLevelRay", {0.f, 4.f, 6.f}, false, false, 0.f},
};

struct SightTest : EnemyWorld, testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, SightNeedsRangeALevelRayAndNothingInBetween) {
    const SightCase& c = GetParam();
    if (c.wall) Box("Wall", {0.f, 1.f, 3.f}, {3.f, 3.f, 0.3f});
    auto& guard = Gunman({0.f, 0.f, 0.f});
    Frames(2);
    // The eye does not sit exactly over the guard's origin, so the player is placed from the eye's
    // ground position. Measured from the origin, the cases near 12 m could fall on the wrong side
    // of the limit.
    const vec3 eye = engine::Flat(guard.EyePosition().Position());
    player->transform().SetPosition(eye + c.player);
    // Gives a raised player something to stand on. The box is 1 m high and centred 0.5 m below his
    // feet, so its top is level with them.
    if (c.player.y > 0.f)
        Box("Ledge", eye + vec3(c.player.x, c.player.y - 0.5f, c.player.z), {2.f, 1.f, 2.f});
    Frames(1);
    // Taken again because the frame just run may have moved the eye.
    const vec3 eyeNow = engine::Flat(guard.EyePosition().Position());
    const float planar = glm::length(engine::Flat(player->AimTarget()->Position()) - eyeNow);
    // At the sight distance itself, however the idle animation moved the eye.
    if (std::abs(planar - gameSettings.computerSightDistance) < 0.05f)
        gameSettings.computerSightDistance = planar;

    const auto sight = guard.IsHumanPlayerInSight();

    EXPECT_EQ(sight.inSight, c.seen);
    EXPECT_NEAR(sight.angle, c.angle, 0.5f) << "the angle is written whatever the outcome";
    if (c.seen) {
        // Being in sight is not enough: the reported hit has to lead back to this player, so
        // callers can use its collider.
        EXPECT_EQ(game::PlayerController::GetFromCollider(sight.hit.collider), player);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SightTest, testing::ValuesIn(kSightCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The cone test of the idle and look-around states: seen only within `maxAngle` of the facing.
struct ConeCase {
    const char* name;
    float playerBearing;  // degrees off the guard's facing
    float maxAngle;
    bool seen;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ConeCase& c, std::ostream* os) {
    *os << c.name;
}

// The limit counts to either side of the facing, so 45 covers 90 degrees in all and both 30 and
// -30 fall inside.
const std::vector<ConeCase> kConeCases = {
    {"InsideTheCone", 30.f, 45.f, true},     {"OnTheOtherSide", -30.f, 45.f, true},
    {"OutsideTheCone", 60.f, 45.f, false},   {"OutsideANarrowWindow", 5.f, 1.f, false},
    {"InsideANarrowWindow", 0.f, 1.f, true},
};

struct ConeTest : EnemyWorld, testing::WithParamInterface<ConeCase> {};

TEST_P(ConeTest, TheConeLimitsWhatCountsAsSeen) {
    const ConeCase& c = GetParam();
    const float radians = glm::radians(c.playerBearing);
    // The bearing runs from +Z toward +X, so the sine goes to x and the cosine to z. 30 degrees at
    // 7 m gives about (3.5, 0, 6.06).
    player->transform().SetPosition({std::sin(radians) * 7.f, 0.f, std::cos(radians) * 7.f});
    auto& guard = Gunman({0.f, 0.f, 0.f});
    Frames(2);

    engine::RaycastHit hit;
    EXPECT_EQ(guard.IsHumanPlayerInSight(hit, c.maxAngle), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConeTest, testing::ValuesIn(kConeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, ViewAreaIsTheConeAloneWithoutDistanceOrWalls) {
    auto& guard = Gunman({0.f, 0.f, 0.f});
    Box("Wall", {0.f, 1.f, 3.f}, {3.f, 3.f, 0.3f});
    Frames(2);

    // Only the angle decides here. {10, 0, 40} is about 41 m away but just 14 degrees off the
    // facing, while {6, 0, 2} is near and about 72 degrees off.
    EXPECT_TRUE(guard.IsPointInViewArea({0.f, 0.f, 6.f})) << "behind a wall, inside the cone";
    EXPECT_TRUE(guard.IsPointInViewArea({10.f, 0.f, 40.f})) << "far away, inside the cone";
    EXPECT_FALSE(guard.IsPointInViewArea({6.f, 0.f, 2.f})) << "outside the cone";
    EXPECT_FALSE(guard.IsPointInViewArea({0.f, 0.f, -5.f})) << "behind";
}

TEST_F(ControllerTest, AimDipsTowardTheLastSeenPointOnlyWhileAimingPreciselyAndNeverUp) {
    auto& guard = Gunman({0.f, 0.f, 0.f});
    Frames(2);
    const vec3 muzzle = GunOf(guard).BulletPosition().Position();

    EXPECT_NEAR(guard.AimDirection().y, 0.f, 1e-4f) << "no point seen yet";
    // One metre ahead of the muzzle and one below it, so 45 degrees down. Once precise aiming is
    // on, y becomes -sqrt(0.5), about -0.707, as in the normalised direction to the point. z stays
    // 1, so the aim direction is then longer than 1 and must not be taken for a unit vector.
    guard.SetOverrideAimPoint(muzzle + vec3(0.f, -1.f, 1.f));
    EXPECT_NEAR(guard.AimDirection().y, 0.f, 1e-4f) << "not aiming precisely";
    guard.SetSetLaserPrecise(true);
    EXPECT_NEAR(guard.AimDirection().y, -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(guard.AimDirection().z, 1.f, 1e-3f) << "x and z stay those of the facing";
    // The same point mirrored upward would give +0.707, but the tilt is cut off at level.
    guard.SetOverrideAimPoint(muzzle + vec3(0.f, 1.f, 1.f));
    EXPECT_NEAR(guard.AimDirection().y, 0.f, 1e-4f) << "never tilted up";
}

TEST_F(ControllerTest, LaserEndsWhereTheAimRayMeetsSomething) {
    auto& guard = Gunman({0.f, 0.f, 0.f});
    Box("Wall", {0.f, 1.f, 4.f}, {3.f, 3.f, 0.2f});
    Frames(2);

    guard.UpdateAimPointAndLaser();

    // The wall is 0.2 m thick around z = 4, so its near face is at 3.9.
    EXPECT_NEAR(guard.AimRayPoint().z, 3.9f, 0.02f);
    engine::LineRenderer& laser = *GunOf(guard).Laser();
    // The line keeps its points in the laser's local space, so the end is taken to world space
    // before it is compared. The pointer below is compared by its world position as it is.
    EXPECT_NEAR(glm::distance(laser.transform().TransformPoint(laser.positions[1]), guard.AimRayPoint()), 0.f,
                1e-3f);
    EXPECT_NEAR(glm::distance(GunOf(guard).LaserPointer()->transform().Position(), guard.AimRayPoint()), 0.f,
                1e-4f);
}

TEST_F(ControllerTest, IgnoringCollisionsCoversTheCapsuleAndEveryLimb) {
    auto& guard = Gunman({0.f, 0.f, 0.f});
    Frames(2);
    engine::Collider& capsule = *player->gameObject().GetComponent<engine::Collider>();
    // The enemy carries a capsule on a child object and further colliders on its body parts.
    // Ignoring has to reach both kinds, and switching it off has to restore both, or the player
    // would still collide with part of the enemy.
    engine::Collider& own =
        *guard.gameObject().GetComponentInChildren<game::ColliderController>()->CapsuleCollider();
    const game::BodyPartModel limb = guard.BodyParts().front();

    guard.IgnoreCollisions(capsule, true);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(capsule, own));
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(capsule, *limb.collider));
    guard.IgnoreCollisions(capsule, false);
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(capsule, own));
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(capsule, *limb.collider));
}

TEST_F(ControllerTest, AKnockOutThrowsTheBodyDropsItsGemsAndSignalsOnce) {
    auto& guard = Gunman({0.f, 0.f, 0.f});
    Frames(2);
    guard.SetControl(true);

    guard.OnHit(guard.transform().Position() + vec3(0.f, 1.2f, 0.3f), {0.f, 0.f, -1.f}, 1.f);
    // The hit above has already knocked him out, so this second call has to change nothing: one
    // entry in knockOuts and one gem are expected for both together.
    guard.Die();
    Frames(1);
    // Read one frame after the knock-out, before the gem has been collected, so the comparison at
    // the end sees it arrive.
    const int coins = Coins();

    EXPECT_TRUE(guard.IsDead());
    EXPECT_EQ(Machine(guard).CurrentState(), nullptr) << "the dead enemy's machine holds no state";
    EXPECT_EQ(knockOuts, std::vector<game::ComputerPlayerController*>{&guard});
    EXPECT_FALSE(GunOf(guard).LaserEnabled()) << "the gun was thrown away";
    Seconds(0.3f);
    EXPECT_LT(guard.BodyParts().front().Rigidbody->Velocity().z, 0.f) << "the body flies along the hit";
    Seconds(3.f);
    EXPECT_EQ(Coins(), coins + 1) << "one gem, collected once";

    // A request to idle that comes after the knock-out has to be refused, or it would give the
    // machine a state again.
    guard.TryStartIdleState();
    EXPECT_EQ(Machine(guard).CurrentState(), nullptr) << "a knocked-out enemy never gets up";
}

TEST_F(ControllerTest, ADeadBodyMovesToTheSecondDeadLayerAfterASecond) {
    auto& guard = Gunman({0.f, 0.f, 0.f});
    Frames(2);
    guard.SetControl(true);
    guard.Die();
    const int first = engine::Layers::NameToLayer("Dead Player Fase 1");
    const int second = engine::Layers::NameToLayer("Dead Player Fase 2");

    EXPECT_EQ(guard.gameObject().Layer(), first);
    // Layers belong to single objects, so a limb is checked as well as the root; moving only the
    // root would leave the limbs' colliders on the old layer.
    EXPECT_EQ(guard.BodyParts().back().collider->gameObject().Layer(), first);
    // 0.9 s is just before the change and 0.9 + 0.2 = 1.1 s just after it, which leaves 0.1 s of
    // slack on either side.
    Seconds(0.9f);
    EXPECT_EQ(guard.gameObject().Layer(), first);
    Seconds(0.2f);
    EXPECT_EQ(guard.gameObject().Layer(), second);
    EXPECT_EQ(guard.BodyParts().back().collider->gameObject().Layer(), second);
}

// Knocked-out bodies thrown into living enemies: each struck enemy counts 1 plus the count of the
// body that struck it, and drops that many gems.
struct ChainCase {
    const char* name;
    int links;  // enemies in the line after the one punched
    std::vector<int> deathsInChain;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<ChainCase> kChainCases = {
    {"Alone", 0, {1}},
    {"TwoInALine", 1, {1, 2}},
    {"ThreeInALine", 2, {1, 2, 3}},
};

struct ChainTest : EnemyWorld, testing::WithParamInterface<ChainCase> {};

TEST_P(ChainTest, ChainKnockOutsAddUpAndDropAsManyGems) {
    const ChainCase& c = GetParam();
    std::vector<game::ComputerPlayerController*> line;
    // The punched enemy is not counted in links, so the loop places links + 1 of them. Two links
    // put them at z = 0, -1.2 and -2.4, near enough for a thrown body to reach the next.
    for (int i = 0; i <= c.links; ++i)
        line.push_back(&Gunman({0.f, 0.f, -1.2f * static_cast<float>(i)}, 180.f));
    Frames(2);
    for (auto* enemy : line) enemy->SetControl(true);
    const int coins = Coins();

    // Each body in turn is punched toward the next one in the line.
    for (size_t i = 0; i < line.size(); ++i) {
        game::ComputerPlayerController& enemy = *line[i];
        // From the second enemy on, this strikes one already knocked out by the body before it. It
        // has to push that body onward without raising its count or signalling again.
        enemy.OnHit(enemy.transform().Position() + vec3(0.f, 1.2f, 0.2f), {0.f, 0.1f, -1.f}, 3.f);
        if (i + 1 < line.size()) {
            // Gives the thrown body 120 frames to reach the next enemy. A negative result means it
            // did not, and the test ends there because the later links depend on this one.
            ASSERT_GE(FramesUntil([&] { return line[i + 1]->IsDead(); }, 120), 0) << "enemy " << i + 1;
        }
    }
    Seconds(3.f);  // every gem lands and is collected

    std::vector<int> deaths;
    for (auto* enemy : line) deaths.push_back(enemy->DeathInChain());
    EXPECT_EQ(deaths, c.deathsInChain);
    // An enemy's place in the chain is also its number of gems, so three in a line drop 1 + 2 + 3
    // = 6.
    int gems = 0;
    for (int d : c.deathsInChain) gems += d;
    EXPECT_EQ(Coins(), coins + gems);
    EXPECT_EQ(knockOuts.size(), line.size()) << "one signal per enemy";
}

INSTANTIATE_TEST_SUITE_P(Cases, ChainTest, testing::ValuesIn(kChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enemies_testing
