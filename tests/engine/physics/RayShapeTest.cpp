/*
 * Checks where rays and swept spheres meet spheres, boxes and capsules, against distances and
 * normals derived by hand. Each table row holds a function that builds its shape, the cast to make
 * and the expected answer, with an empty distance standing for a miss. Both parameterised tests
 * follow the same order: build the shape, run a few frames, cast, then compare. The builders are
 * free functions and lambdas that reach the running fixture through a reference to its base, so
 * the fixtures they are used with must derive from `ShapeWorld`.
 */
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::vec3;

// Rays are answered in closed form for our primitives: each case builds one shape, casts one ray
// and checks where it meets the surface, and with which normal, or that it misses.
struct RayShapeCase {
    const char* name;
    // Called with the running test, once, before any frame runs.
    std::function<void(PhysicsFixture&)> build;
    vec3 origin;
    vec3 direction;
    float maxDistance;
    std::optional<float> distance;  // none: a miss
    // Left at its default in rows that expect a miss, where the test returns before looking at it.
    vec3 normal{0.f};
    // Set only where a scene has more than one collider and it matters which was hit.
    const char* collider = "";
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const RayShapeCase& c, std::ostream* os) {
    *os << c.name;
}

// A physics world where each case places its own shapes.
class ShapeWorld : public PhysicsFixture {
  public:
    // Public, unlike the base's helpers, so that builders outside the class can place objects. The
    // angles are in degrees.
    engine::GameObject& Make(const std::string& name, vec3 position, vec3 euler = vec3(0.f)) {
        engine::GameObject& object = Object(name, position);
        object.transform().SetEulerAngles(euler);
        return object;
    }
};

class RayShapes : public ShapeWorld, public testing::WithParamInterface<RayShapeCase> {};

// The centre is at z = 5, so with radius 1 the surface facing the origin is at z = 4.
void Sphere(PhysicsFixture& f, float radius) {
    // The cast is valid because the fixture passed in is a `ShapeWorld` underneath; a test on a
    // plain `PhysicsFixture` must not use these builders.
    auto& object = static_cast<ShapeWorld&>(f).Make("Ball", {0.f, 0.f, 5.f});
    object.AddComponent<engine::SphereCollider>().SetRadius(radius);
}

// The height of 3 includes the caps. With radius 0.5, the capsule reaches 1.5 from its centre
// along its axis, of which the straight part takes 1.
void Capsule(PhysicsFixture& f, engine::CapsuleDirection direction, vec3 euler = vec3(0.f)) {
    auto& object = static_cast<ShapeWorld&>(f).Make("Pill", {0.f, 0.f, 5.f}, euler);
    auto& capsule = object.AddComponent<engine::CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3.f);
    capsule.SetDirection(direction);
}

TEST_P(RayShapes, MeetTheSurfaceWhereItIs) {
    const RayShapeCase& c = GetParam();
    c.build(*this);
    // Three frames, so the new shape goes through the frame loop before it is queried.
    Run(0.05f);

    const auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance);

    // Checks hit against miss first, so that past the next line both the hit and the expected
    // distance are known to exist.
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit) return;
    EXPECT_NEAR(hit->distance, *c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-3f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-3f);
    EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-3f);
    // Skipped in rows that give no name.
    if (*c.collider) {
        EXPECT_EQ(hit->collider->name(), c.collider);
    }
}

// Each component of a unit normal that points halfway between two axes, about 0.707.
const float kDiagonal = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Cases, RayShapes,
    testing::Values(RayShapeCase{"SphereFront",
                                 [](PhysicsFixture& f) { Sphere(f, 1.f); },
                                 {0, 0, 0},
                                 {0, 0, 1},
                                 20,
                                 4.f,
                                 {0, 0, -1}},
                    RayShapeCase{"SphereGrazedOffCentre",
                                 [](PhysicsFixture& f) { Sphere(f, 1.f); },
                                 {0.6f, 0, 0},
                                 {0, 0, 1},
                                 20,
                                 5.f - 0.8f,
                                 {0.6f, 0, -0.8f}},
                    RayShapeCase{"SphereBeyondReach",
                                 [](PhysicsFixture& f) { Sphere(f, 1.f); },
                                 {0, 0, 0},
                                 {0, 0, 1},
                                 3.9f,
                                 std::nullopt},
                    RayShapeCase{"StartingInsideMisses",
                                 [](PhysicsFixture& f) { Sphere(f, 1.f); },
                                 {0, 0, 5},
                                 {0, 0, 1},
                                 20,
                                 std::nullopt},
                    RayShapeCase{"BoxTurnedPresentsAnEdge",
                                 [](PhysicsFixture& f) {
                                     // Turned by 45 degrees, the box of side 2 points an edge at
                                     // the ray, sqrt(2) before its centre. The ray runs 0.5 to the
                                     // side, where the slanted face lies 0.5 further back: 5 -
                                     // 1.414 + 0.5 = 4.086.
                                     static_cast<ShapeWorld&>(f)
                                         .Make("Crate", {0, 0, 5}, {0, 45, 0})
                                         .AddComponent<engine::BoxCollider>()
                                         .SetSize(vec3(2.f));
                                 },
                                 {0.5f, 0, 0},
                                 {0, 0, 1},
                                 20,
                                 5.f - std::sqrt(2.f) + 0.5f,
                                 {kDiagonal, 0, -kDiagonal}},
                    RayShapeCase{"BoxPassedAlongsideMisses",
                                 [](PhysicsFixture& f) {
                                     // The box ends at x = 1, and the ray passes 0.01 beside it.
                                     static_cast<ShapeWorld&>(f)
                                         .Make("Crate", {0, 0, 5})
                                         .AddComponent<engine::BoxCollider>()
                                         .SetSize(vec3(2.f));
                                 },
                                 {1.01f, 0, 0},
                                 {0, 0, 1},
                                 20,
                                 std::nullopt},
                    RayShapeCase{"CapsuleSide",
                                 [](PhysicsFixture& f) { Capsule(f, engine::CapsuleDirection::Y); },
                                 {0, 0.9f, 0},
                                 {0, 0, 1},
                                 20,
                                 4.5f,
                                 {0, 0, -1}},
                    RayShapeCase{"CapsuleCapFromAbove",
                                 [](PhysicsFixture& f) { Capsule(f, engine::CapsuleDirection::Y); },
                                 {0, 10, 5},
                                 {0, -1, 0},
                                 20,
                                 8.5f,
                                 {0, 1, 0}},
                    RayShapeCase{"CapsuleLyingAlongX",
                                 [](PhysicsFixture& f) { Capsule(f, engine::CapsuleDirection::X); },
                                 {-10, 0, 5},
                                 {1, 0, 0},
                                 20,
                                 8.5f,
                                 {-1, 0, 0}},
                    RayShapeCase{"CapsuleTurnedAlongZ",
                                 [](PhysicsFixture& f) {
                                     // A quarter turn about x lays the capsule's own axis along
                                     // the ray. The first cap is met at 5 - 1.5 = 3.5, just as if
                                     // the direction had been set to Z.
                                     Capsule(f, engine::CapsuleDirection::Y, {90, 0, 0});
                                 },
                                 {0, 0, 0},
                                 {0, 0, 1},
                                 20,
                                 3.5f,
                                 {0, 0, -1}},
                    RayShapeCase{"SecondPartOfABody",
                                 [](PhysicsFixture& f) {
                                     auto& body = static_cast<ShapeWorld&>(f).Make("Body", {0, 0, 5});
                                     // Kinematic, so the body does not fall during the frames that
                                     // run before the cast.
                                     body.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
                                     auto& aside = static_cast<ShapeWorld&>(f).Make("Aside", {0, 0, 5});
                                     aside.transform().SetParent(&body.transform(), true);
                                     // Moved three units off the ray, so its box covers x from 2.5
                                     // to 3.5 and must be missed. It is added before the box that
                                     // is hit, so an answer that looked only at the body's first
                                     // part would fail.
                                     aside.transform().SetPosition({3, 0, 5});
                                     aside.AddComponent<engine::BoxCollider>();
                                     auto& far = static_cast<ShapeWorld&>(f).Make("Far", {0, 0, 5});
                                     far.transform().SetParent(&body.transform(), true);
                                     far.AddComponent<engine::BoxCollider>();
                                 },
                                 {0, 0, 0},
                                 {0, 0, 1},
                                 20,
                                 4.5f,
                                 {0, 0, -1},
                                 "Far"}),
    [](const testing::TestParamInfo<RayShapeCase>& info) { return std::string(info.param.name); });

// The same shapes met by a swept sphere of radius 0.5: the first touch, its point on the surface
// and the normal there.
struct SweepCase {
    const char* name;
    std::function<void(PhysicsFixture&)> build;
    vec3 origin;
    vec3 direction;
    // How far the sphere's centre travels, not the distance to the point it touches.
    std::optional<float> distance;
    // On the shape's surface, where the sphere first touches it.
    vec3 point{0.f};
    vec3 normal{0.f};
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.name;
}

class SphereSweeps : public ShapeWorld, public testing::WithParamInterface<SweepCase> {};

TEST_P(SphereSweeps, TouchTheSurfaceFirstWhereItIs) {
    const SweepCase& c = GetParam();
    c.build(*this);
    Run(0.05f);

    // The radius is the same for each row, and the expected distances in the table already have it
    // taken off.
    const auto hits = Physics::SphereCastAll(c.origin, 0.5f, c.direction, 20.f);

    ASSERT_EQ(!hits.empty(), c.distance.has_value());
    if (hits.empty()) return;
    // Only the first hit is compared, which relies on hits being ordered nearest first.
    const engine::RaycastHit& hit = hits.front();
    EXPECT_NEAR(hit.distance, *c.distance, 1e-3f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(hit.point[i], c.point[i], 1e-3f) << "point axis " << i;
        EXPECT_NEAR(hit.normal[i], c.normal[i], 1e-3f) << "normal axis " << i;
    }
}

// The top face is at y = 0 and the sides are at x and z = -2 and 2.
void Slab(PhysicsFixture& f) {
    static_cast<ShapeWorld&>(f)
        .Make("Slab", {0, -0.5f, 0})
        .AddComponent<engine::BoxCollider>()
        .SetSize({4, 1, 4});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SphereSweeps,
    testing::Values(
        SweepCase{"DownOntoAFace", Slab, {1, 3, 1}, {0, -1, 0}, 2.5f, {1, 0, 1}, {0, 1, 0}},
        SweepCase{"OverAnEdge", Slab, {-2.3f, 3, 0}, {0, -1, 0}, 3.f - 0.4f, {-2, 0, 0}, {-0.6f, 0.8f, 0}},
        SweepCase{"PastTheSideMisses", Slab, {-2.6f, 3, 0}, {0, -1, 0}, std::nullopt},
        SweepCase{"OntoACapsule",
                  [](PhysicsFixture& f) { Capsule(f, engine::CapsuleDirection::Y); },
                  {0, 0, 0},
                  {0, 0, 1},
                  4.f,
                  {0, 0, 4.5f},
                  {0, 0, -1}}),
    [](const testing::TestParamInfo<SweepCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
