/*
 * Checks the static physics queries (rays, swept spheres and sphere overlaps) against small scenes
 * whose answers can be worked out by hand. One fixture lays three boxes along +x, and a table runs
 * mask and trigger choices through four queries, which must agree with each other. Further tests
 * cover reported distances, casts that start inside a collider, bodies made of several colliders,
 * and colliders moved by code, where a sync or some frames run between the move and the query. The
 * last two tests build their own runtime, because they decide whether and when a physics world
 * exists.
 */
#include <algorithm>

#include <glm/geometric.hpp>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::vec3;

// Along +x from the origin: a trigger volume on "Sensor" at x = 3, a solid box on
// "Player" at x = 6 and a solid box on "Ground" at x = 9, each a metre wide.
class QueryScene : public PhysicsFixture {
  protected:
    void SetUp() override {
        // Each box is a metre wide, so its near face lies half a metre before its centre: 2.5, 5.5
        // and 8.5. The distances expected in the tests below come from these faces.
        StaticBox("Sensor", {3.f, 0.f, 0.f}, vec3(1.f), true).SetLayer(kSensor);
        StaticBox("Player", {6.f, 0.f, 0.f}, vec3(1.f)).SetLayer(kPlayer);
        StaticBox("Wall", {9.f, 0.f, 0.f}, vec3(1.f)).SetLayer(kGround);
    }
    // Keeps the order of the hits, so comparing the names also checks that they come nearest
    // first.
    static std::vector<std::string> Names(const std::vector<engine::RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const auto& h : hits) names.push_back(h.collider->name());
        return names;
    }
    // Sorted, because the tests compare which colliders an overlap found and not the order it
    // lists them in.
    static std::vector<std::string> Names(const std::vector<engine::Collider*>& colliders) {
        std::vector<std::string> names;
        for (const auto* c : colliders) names.push_back(c->name());
        std::sort(names.begin(), names.end());
        return names;
    }
};

constexpr uint32_t kAll = Physics::kAllLayers;
// Every layer bit except bit 9, the player's.
constexpr uint32_t kNoPlayer = ~(1u << kPlayer);

// One mask and trigger choice with the names it must find. The same `along` list serves the ray,
// the swept sphere and the closest hit, so a query that treats the mask differently from the
// others fails its row.
struct MaskCase {
    const char* name;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    std::vector<std::string> along;    // RaycastAll and SphereCastAll, nearest first
    std::vector<std::string> overlap;  // OverlapSphere around everything, sorted
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class QueryMasks : public QueryScene, public testing::WithParamInterface<MaskCase> {};

TEST_P(QueryMasks, EveryQueryHonoursMaskAndTriggerChoice) {
    const MaskCase& c = GetParam();
    EXPECT_EQ(Names(Physics::RaycastAll({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f, c.mask, c.triggers)),
              c.along);
    // A sphere of radius 0.2 on the same axis meets the same boxes in the same order. Its
    // distances are shorter than the ray's, but only names are compared here.
    EXPECT_EQ(Names(Physics::SphereCastAll({0.f, 0.f, 0.f}, 0.2f, {1.f, 0.f, 0.f}, 20.f, c.mask, c.triggers)),
              c.along);
    // The closest hit must be the first of the full list, and absent when the list is empty. The
    // assertion stops a mismatch before `front()` could be called on an empty list.
    const auto closest = Physics::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f, c.mask, c.triggers);
    ASSERT_EQ(closest.has_value(), !c.along.empty());
    if (closest) {
        EXPECT_EQ(closest->collider->name(), c.along.front());
    }
    // Centred on the player box, the sphere covers x from 2 to 10. It reaches the sensor, which
    // ends at 3.5, and the wall, which starts at 8.5.
    EXPECT_EQ(Names(Physics::OverlapSphere({6.f, 0.f, 0.f}, 4.f, c.mask, c.triggers)), c.overlap);
}

// The `UseGlobal` row expects the sensor, so it holds only while the world-wide setting lets
// queries hit triggers. Case names become part of the test names, so they must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, QueryMasks,
    testing::Values(MaskCase{"AllWithTriggers",
                             kAll,
                             QueryTriggerInteraction::Collide,
                             {"Sensor", "Player", "Wall"},
                             {"Player", "Sensor", "Wall"}},
                    MaskCase{"AllByDefaultHitsTriggers",
                             kAll,
                             QueryTriggerInteraction::UseGlobal,
                             {"Sensor", "Player", "Wall"},
                             {"Player", "Sensor", "Wall"}},
                    MaskCase{"AllWithoutTriggers",
                             kAll,
                             QueryTriggerInteraction::Ignore,
                             {"Player", "Wall"},
                             {"Player", "Wall"}},
                    MaskCase{"MaskedPlayer",
                             kNoPlayer,
                             QueryTriggerInteraction::Collide,
                             {"Sensor", "Wall"},
                             {"Sensor", "Wall"}},
                    MaskCase{
                        "GroundOnly", 1u << kGround, QueryTriggerInteraction::Collide, {"Wall"}, {"Wall"}},
                    MaskCase{"Nothing", 0u, QueryTriggerInteraction::Collide, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryScene, TheWorldWideSettingDecidesForUseGlobal) {
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::QueriesHitTriggers());
    // No mask or trigger choice is passed, so the world-wide setting decides: the sensor at 2.5 is
    // skipped and the player box comes first.
    const auto hit = Physics::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->name(), "Player");
    // An explicit choice in the call overrides the world-wide setting, which is still off.
    const auto withTriggers =
        Physics::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f, kAll, QueryTriggerInteraction::Collide);
    EXPECT_EQ(withTriggers->collider->name(), "Sensor");
}

TEST_F(QueryScene, RaycastAllReportsDistancesPointsAndNormals) {
    // The direction has length 2 on purpose. Distances must still come out in world units, so the
    // first is 2.5 and not 1.25.
    const auto hits = Physics::RaycastAll({0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, 20.f, kAll);
    ASSERT_EQ(hits.size(), 3u);
    const float expected[] = {2.5f, 5.5f, 8.5f};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, expected[i], 1e-3f);
        // The ray starts at x = 0 and runs along +x, so a hit's x equals its distance.
        EXPECT_NEAR(hits[i].point.x, expected[i], 1e-3f);
        EXPECT_NEAR(hits[i].normal.x, -1.f, 1e-3f);
        EXPECT_EQ(hits[i].rigidbody(), nullptr);
    }
}

TEST_F(QueryScene, MaxDistanceCutsTheRayShort) {
    // A reach of 6 gets to the player's face at 5.5 but not to the wall's at 8.5. The reach of 2
    // below ends before the sensor's face at 2.5.
    EXPECT_EQ(Names(Physics::RaycastAll({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 6.f, kAll)),
              (std::vector<std::string>{"Sensor", "Player"}));
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 2.f, kAll));
}

TEST_F(QueryScene, ARayStartingInsideAColliderDoesNotHitIt) {
    // The origin is the centre of the player box. Both the full list and the closest hit must
    // leave that box out and go on to the wall.
    const auto hits = Physics::RaycastAll({6.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f, kAll);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Wall"}));
    const auto closest = Physics::Raycast({6.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f, kAll);
    ASSERT_TRUE(closest);
    EXPECT_EQ(closest->collider->name(), "Wall");
}

TEST_F(QueryScene, ASphereCastStartingInAColliderHitsItAtDistanceZero) {
    // The sphere reaches x = 5.6, past the player's face at 5.5, while its centre is still
    // outside. Unlike a ray, the cast reports this overlap, with distance 0 and the point and
    // normal of the face it pokes through.
    const auto hits = Physics::SphereCastAll({5.4f, 0.f, 0.f}, 0.2f, {1.f, 0.f, 0.f}, 20.f, kAll);
    ASSERT_EQ(Names(hits), (std::vector<std::string>{"Player", "Wall"}));
    EXPECT_FLOAT_EQ(hits[0].distance, 0.f);
    EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-5f);
    EXPECT_NEAR(hits[0].point.x, 5.5f, 1e-4f);
    // The distance is how far the centre travels until the surfaces touch, so the radius comes
    // off: 8.5 - 5.4 - 0.2 = 2.9.
    EXPECT_NEAR(hits[1].distance, 8.5f - 5.4f - 0.2f, 0.01f);
}

TEST_F(PhysicsFixture, RaycastAllFindsEveryPartOfACompoundBody) {
    engine::GameObject& body = Object("Body", {0.f, 0.f, 0.f});
    body.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    // Both parts hang under the body and have no rigidbody of their own, so a hit on either has to
    // lead back to the parent's.
    engine::GameObject& near = Object("Near", {2.f, 0.f, 0.f}, &body.transform());
    near.AddComponent<engine::BoxCollider>();
    engine::GameObject& far = Object("Far", {5.f, 0.f, 0.f}, &body.transform());
    far.AddComponent<engine::SphereCollider>();
    far.SetLayer(kSensor);
    const auto hits = Physics::RaycastAll({-5.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, &ColliderOf(near));
    EXPECT_EQ(hits[1].collider, &ColliderOf(far));
    EXPECT_EQ(hits[1].rigidbody(), &Body(body));
    // From x = -5 to the near side of the ball at x = 4.5, half a unit before its centre.
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
    // Each part answers to its own layer.
    const auto masked = Physics::RaycastAll({-5.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, 20.f, ~(1u << kSensor));
    ASSERT_EQ(masked.size(), 1u);
    EXPECT_EQ(masked[0].collider, &ColliderOf(near));
}

TEST_F(PhysicsFixture, OverlapSphereReportsEachColliderOnce) {
    StaticBox("A", {0.f, 0.f, 0.f}, vec3(1.f));
    StaticBox("B", {1.4f, 0.f, 0.f}, vec3(1.f));
    StaticBox("Far", {5.f, 0.f, 0.f}, vec3(1.f));
    // The sphere covers x from 0.2 to 1.2. A ends at 0.5 and B begins at 0.9, so it cuts into
    // both. The second sphere, from 2.6 to 3.4, sits in the gap between B and Far.
    const auto found = Physics::OverlapSphere({0.7f, 0.f, 0.f}, 0.5f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_TRUE(Physics::OverlapSphere({3.f, 0.f, 0.f}, 0.4f).empty());
}

TEST_F(PhysicsFixture, QueriesSeeAColliderMovedByCodeAfterSync) {
    engine::GameObject& box = StaticBox("Box", {0.f, 0.f, 0.f}, vec3(1.f));
    box.transform().SetPosition({0.f, 0.f, 10.f});
    // No step runs in this test, so this call alone has to carry the new position to the queries.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f));
    EXPECT_TRUE(Physics::Raycast({0.f, 5.f, 10.f}, {0.f, -1.f, 0.f}, 10.f));
}

// An animated limb that touches nothing is seen only by queries, which must find it wherever it
// moved or turned to since the last step, and no longer where it was.
struct LimbMoveCase {
    const char* name;
    vec3 centre;  // the collider's, on the limb
    // Set as the limb's position. It starts at the origin, so this is also how far it moves.
    vec3 move;
    float turn;  // degrees about the limb's z axis
};

void PrintTo(const LimbMoveCase& c, std::ostream* os) {
    *os << c.name;
}

class LimbSeenOnlyByQueries : public PhysicsFixture, public testing::WithParamInterface<LimbMoveCase> {};

TEST_P(LimbSeenOnlyByQueries, IsFoundWhereItWentAndNotWhereItWas) {
    const LimbMoveCase& c = GetParam();
    engine::GameObject& limb = Object("Limb", {0.f, 0.f, 0.f});
    auto& body = limb.AddComponent<engine::Rigidbody>();
    // Kinematic, so gravity leaves it where the test puts it, and with collision detection off, so
    // that queries are the only thing that can notice it.
    body.SetIsKinematic(true);
    body.SetDetectCollisions(false);
    auto& box = limb.AddComponent<engine::BoxCollider>();
    box.SetCenter(c.centre);
    box.SetSize({0.2f, 2.f, 0.2f});
    // Six frames, enough for fixed steps to run with the limb at its first place before it moves.
    Run(0.1f);
    // Near the tip of the long box, before and after.
    const vec3 tip = c.centre + vec3(0.f, 0.8f, 0.f);
    // Taken before the limb moves, since the result depends on the transform at the time of the
    // call.
    const vec3 before = limb.transform().TransformPoint(tip);
    limb.transform().SetPosition(c.move);
    limb.transform().SetRotation(engine::AngleAxis(c.turn, {0.f, 0.f, 1.f}));
    Run(0.1f);
    const vec3 after = limb.transform().TransformPoint(tip);

    const auto hit = Physics::Raycast(after + vec3(0.f, 0.f, -5.f), {0.f, 0.f, 1.f}, 10.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &box);
    EXPECT_EQ(Physics::OverlapSphere(after, 0.02f).size(), 1u);
    // The old place must be empty even after the smallest move. A nudge of 0.15 leaves the box,
    // 0.2 wide, covering x from 0.05 to 0.25, just clear of the old tip at x = 0 and of the 0.02
    // sphere around it.
    EXPECT_FALSE(Physics::Raycast(before + vec3(0.f, 0.f, -5.f), {0.f, 0.f, 1.f}, 10.f));
    EXPECT_TRUE(Physics::OverlapSphere(before, 0.02f).empty());
}

// The turns leave the limb's position alone, so only the rotation can reveal them. About its
// middle, the tip goes from (0, 0.8, 0) to (-0.8, 0, 0); with the collider's centre one unit up,
// it goes from (0, 1.8, 0) to (-1.8, 0, 0).
INSTANTIATE_TEST_SUITE_P(
    Moves, LimbSeenOnlyByQueries,
    testing::Values(LimbMoveCase{"NudgedLessThanItsWidth", vec3(0.f), {0.15f, 0.f, 0.f}, 0.f},
                    LimbMoveCase{"CarriedFar", vec3(0.f), {3.f, 0.f, 0.f}, 0.f},
                    LimbMoveCase{"TurnedAboutItsMiddle", vec3(0.f), vec3(0.f), 90.f},
                    LimbMoveCase{"TurnedAboutOneEnd", {0.f, 1.f, 0.f}, vec3(0.f), 90.f}),
    [](const auto& info) { return std::string(info.param.name); });

// With no physics world, a query must come back empty, even though a live collider stands in its
// way.
TEST(PhysicsWithoutWorld, QueriesFindNothing) {
    testing_support::TestRuntime t;
    t.Create("Box").AddComponent<engine::BoxCollider>();
    EXPECT_FALSE(Physics::Raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}));
    EXPECT_TRUE(Physics::OverlapSphere({0.f, 0.f, 0.f}, 1.f).empty());
}

// The collider is made before the world, which must pick it up on construction. No frame runs
// before the ray is cast.
TEST(PhysicsWorldAdoption, CollidersAlreadyLiveJoinANewWorld) {
    testing_support::TestRuntime t;
    t.Create("Box").AddComponent<engine::BoxCollider>();
    engine::PhysicsWorld world;
    EXPECT_EQ(world.ColliderCount(), 1);
    EXPECT_TRUE(Physics::Raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}));
}

}  // namespace
}  // namespace physics_test
