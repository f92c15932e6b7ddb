/*
 * Drives rigid bodies and colliders through short simulations and checks where they end up, how
 * fast they move and what raycasts hit. Tests build their objects with the fixture's helpers, let
 * time pass with Step for one fixed step or Run for a number of seconds, and then compare
 * transforms and bodies. Changes made between runs, such as a new scale, layer or position, must
 * show in the simulation that follows, so the order of building, running and changing matters. The
 * expected numbers rest on a step of 0.02 s and a ground whose top is at y = 0.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "PhysicsFixture.h"
#include "engine/scene/Runtime.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::RigidbodyConstraints;
using engine::vec3;

struct RestCase {
    const char* name;
    int shape;  // 0 box, 1 sphere, 2 capsule
    // Height of the centre at rest, which is half the height of the default shape: 0.5 for the box
    // and sphere, 1 for a capsule 2 high.
    float restHeight;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const RestCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture is already a GoogleTest class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class RestOnGround : public PhysicsFixture, public testing::WithParamInterface<RestCase> {};

TEST_P(RestOnGround, ADroppedBodyComesToRestOnTheGround) {
    Ground();
    engine::GameObject& body = Object("Body", {0.f, 3.f, 0.f});
    body.AddComponent<engine::Rigidbody>();
    switch (GetParam().shape) {
        case 0:
            body.AddComponent<engine::BoxCollider>();
            break;
        case 1:
            body.AddComponent<engine::SphereCollider>();
            break;
        // Any number other than 0 and 1 gives a capsule.
        default:
            body.AddComponent<engine::CapsuleCollider>();
            break;
    }
    Run(4.f);
    EXPECT_NEAR(body.transform().Position().y, GetParam().restHeight, 0.03f);
    // A body still passing through the right height would satisfy the check above, so it must also
    // have stopped.
    EXPECT_LT(glm::length(Body(body).Velocity()), 0.05f);
    EXPECT_NEAR(body.transform().Position().x, 0.f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RestOnGround,
                         testing::Values(RestCase{"Box", 0, 0.5f}, RestCase{"Sphere", 1, 0.5f},
                                         RestCase{"Capsule", 2, 1.f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedVelocity;  // after one step, for 10 units along x on a body of mass 2
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class ForceModes : public PhysicsFixture, public testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByModeAndMass) {
    // The mass of 2 separates the modes that divide by mass from those that do not.
    engine::GameObject& box = DynamicBox("Box", {0.f, 5.f, 0.f}, vec3(1.f), 2.f);
    Body(box).SetUseGravity(false);
    Body(box).AddForce({10.f, 0.f, 0.f}, GetParam().mode);
    Step();
    EXPECT_NEAR(Body(box).Velocity().x, GetParam().expectedVelocity, 1e-3f);
    // A force acts for one step only.
    Step();
    EXPECT_NEAR(Body(box).Velocity().x, GetParam().expectedVelocity, 1e-3f);
}

// Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 10 * 0.02 = 0.2, as both act over the step.
// Impulse gives 10 / 2 = 5 and VelocityChange the full 10, with no step length in them.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         testing::Values(ForceCase{"Force", ForceMode::Force, 10.f / 2.f * 0.02f},
                                         ForceCase{"Acceleration", ForceMode::Acceleration, 10.f * 0.02f},
                                         ForceCase{"Impulse", ForceMode::Impulse, 10.f / 2.f},
                                         ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, VelocityMovesTheBodyAndItsTransform) {
    engine::GameObject& box = DynamicBox("Box", {0.f, 5.f, 0.f});
    Body(box).SetUseGravity(false);
    Body(box).SetVelocity({0.f, 0.f, 3.f});
    Run(1.f);
    EXPECT_NEAR(box.transform().Position().z, 3.f, 0.1f);
    // The transform is written from the simulation, so both must give the same place after a run.
    EXPECT_NEAR(Body(box).Position().z, box.transform().Position().z, 1e-5f);
}

TEST_F(PhysicsFixture, DragSlowsABodyDown) {
    engine::GameObject& box = DynamicBox("Box", {0.f, 5.f, 0.f});
    Body(box).SetUseGravity(false);
    Body(box).SetDrag(1.f);
    Body(box).SetVelocity({4.f, 0.f, 0.f});
    Step();
    // Drag divides the velocity: 4 / 1.02 = 3.9216. The tolerance is tight enough to tell this
    // from 4 * (1 - 0.02) = 3.92.
    EXPECT_NEAR(Body(box).Velocity().x, 4.f / (1.f + 0.02f), 1e-3f);
}

TEST_F(PhysicsFixture, ImpulseWithoutWorldIsIgnoredButVelocityIsKeptForLater) {
    engine::GameObject& box = Object("Box", {0.f, 5.f, 0.f});
    // The object is inactive while its components are added and the velocity is set, so the body
    // has to hold the value until it is activated and stepped.
    box.SetActive(false);
    auto& body = box.AddComponent<engine::Rigidbody>();
    box.AddComponent<engine::BoxCollider>();
    body.SetUseGravity(false);
    body.SetVelocity({0.f, 0.f, 2.f});
    box.SetActive(true);
    Step();
    EXPECT_NEAR(body.Velocity().z, 2.f, 1e-4f);
}

// Moves a body at a steady velocity through MovePosition. The body pointer must be set before the
// first fixed update, which uses it without a check.
class Mover : public engine::Component {
  public:
    engine::Rigidbody* body = nullptr;
    vec3 velocity{0.f};
    void FixedUpdate() override {
        // Scaling by the fixed step makes the speed independent of the step length: at 2 m/s and
        // 0.02 s each call moves the body 0.04 m.
        body->MovePosition(body->Position() + velocity * engine::Time::FixedDeltaTime());
    }
};

TEST_F(PhysicsFixture, KinematicMovesPushDynamicBodiesAndAreNotPushedBack) {
    Ground();
    engine::GameObject& pusher = DynamicBox("Pusher", {-3.f, 0.5f, 0.f}, vec3(1.f), 1.f);
    // Kinematic bodies go only where they are told, so neither gravity nor the crate's weight may
    // change the pusher's path.
    Body(pusher).SetIsKinematic(true);
    auto& mover = pusher.AddComponent<Mover>();
    mover.body = &Body(pusher);
    mover.velocity = {2.f, 0.f, 0.f};
    // The faces meet when the pusher's centre reaches x = -1, after about 1 s. From then on the
    // centres are about 1 m apart, two half widths of 0.5; the last check allows 0.9.
    engine::GameObject& crate = DynamicBox("Crate", {0.f, 0.5f, 0.f}, vec3(1.f), 1.f);
    Run(3.f);
    // The pusher kept to its path: 2 m/s for about 3 s.
    EXPECT_NEAR(pusher.transform().Position().x, -3.f + 6.f, 0.15f);
    // The tight tolerance shows that the ground contact did not lift the pusher and gravity did
    // not sink it.
    EXPECT_NEAR(pusher.transform().Position().y, 0.5f, 1e-4f);
    // The body was moved by position alone, so this velocity has to come from the moves.
    EXPECT_NEAR(Body(pusher).Velocity().x, 2.f, 0.05f);
    // The crate was pushed ahead of it.
    EXPECT_GT(crate.transform().Position().x, pusher.transform().Position().x + 0.9f);
}

TEST_F(PhysicsFixture, KinematicBodyFollowsItsTransform) {
    engine::GameObject& box = DynamicBox("Box", {0.f, 1.f, 0.f});
    Body(box).SetIsKinematic(true);
    // For a kinematic body the transform leads: the simulation takes over the position written
    // here.
    box.transform().SetPosition({2.f, 1.f, 0.f});
    Run(0.5f);
    EXPECT_NEAR(Body(box).Position().x, 2.f, 1e-5f);
    EXPECT_NEAR(box.transform().Position().y, 1.f, 1e-5f);
    // The ray goes down at the new x of 2, so it hits only if the collider moved along with the
    // transform.
    const auto hit = engine::Physics::Raycast({2.f, 5.f, 0.f}, {0.f, -1.f, 0.f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &ColliderOf(box));
}

struct ConstraintCase {
    const char* name;
    RigidbodyConstraints constraints;
    // Whether the body's up axis may leave the vertical, through a turn about x or z.
    bool mayTilt;
    // Whether the body may turn about the vertical axis.
    bool mayYaw;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ConstraintCase& c, std::ostream* os) {
    *os << c.name;
}

class RotationConstraints : public PhysicsFixture, public testing::WithParamInterface<ConstraintCase> {};

TEST_P(RotationConstraints, HoldUnderTorque) {
    engine::GameObject& box = DynamicBox("Body", {0.f, 5.f, 0.f});
    Body(box).SetUseGravity(false);
    Body(box).SetConstraints(GetParam().constraints);
    // Pushes about all three axes at once, so every frozen axis has something to resist.
    Body(box).AddTorque({3.f, 3.f, 3.f}, ForceMode::VelocityChange);
    Run(0.5f);
    const vec3 up = box.transform().Up();
    const vec3 forward = box.transform().Forward();
    // Comparing two bools checks both ways: a body that may tilt must do so. The limit 0.999 is
    // the cosine of about 2.6 degrees, which leaves room for rounding.
    EXPECT_EQ(up.y < 0.999f, GetParam().mayTilt) << "up " << up.x << " " << up.y << " " << up.z;
    // The angle is 0 while forward points along z, and grows as it turns towards x.
    const float yaw = std::atan2(forward.x, forward.z);
    // The limit of 0.1 rad is about 6 degrees, far below what 3 rad/s gives in half a second.
    EXPECT_EQ(std::abs(yaw) > 0.1f, GetParam().mayYaw) << "yaw " << yaw;
}

INSTANTIATE_TEST_SUITE_P(Flags, RotationConstraints,
                         testing::Values(ConstraintCase{"None", RigidbodyConstraints::None, true, true},
                                         ConstraintCase{"TurnOnlyAboutUp",
                                                        RigidbodyConstraints::FreezeRotationX |
                                                            RigidbodyConstraints::FreezeRotationZ,
                                                        false, true},
                                         ConstraintCase{"FreezeRotation",
                                                        RigidbodyConstraints::FreezeRotation, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, MoveRotationTurnsABodyThatMayOnlyTurnAboutUp) {
    Ground();
    engine::GameObject& body = DynamicBox("Body", {0.f, 0.5f, 0.f});
    Body(body).SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    // Lets the box settle, so the turn is made while it touches the ground.
    Run(0.2f);
    Body(body).MoveRotation(engine::AngleAxis(90.f, engine::Vec3::Up));
    Step();
    // A quarter turn about up takes forward from z to x, and a single step must complete it.
    EXPECT_NEAR(body.transform().Forward().x, 1.f, 1e-3f);
    EXPECT_NEAR(body.transform().Up().y, 1.f, 1e-3f);
    EXPECT_NEAR(body.transform().Position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsFixture, FrozenPositionAxisDoesNotFall) {
    engine::GameObject& box = DynamicBox("Box", {0.f, 5.f, 0.f});
    // Gravity stays on, so the frozen axis is what holds the box at y = 5 while x remains free.
    Body(box).SetConstraints(RigidbodyConstraints::FreezePositionY);
    Body(box).SetVelocity({1.f, 0.f, 0.f});
    Run(1.f);
    EXPECT_NEAR(box.transform().Position().y, 5.f, 1e-4f);
    EXPECT_GT(box.transform().Position().x, 0.8f);
}

TEST_F(PhysicsFixture, TeleportByTransformKeepsVelocity) {
    engine::GameObject& box = DynamicBox("Box", {0.f, 5.f, 0.f});
    Body(box).SetUseGravity(false);
    Body(box).SetVelocity({1.f, 0.f, 0.f});
    Run(0.2f);
    // Writing the transform of a simulated body teleports it. The jump must not count as motion:
    // the body goes on at 1 m/s and covers 0.5 m more, which gives x = 10.5.
    box.transform().SetPosition({10.f, 5.f, 0.f});
    Run(0.5f);
    EXPECT_NEAR(box.transform().Position().x, 10.5f, 0.05f);
    EXPECT_NEAR(Body(box).Velocity().x, 1.f, 1e-3f);
}

TEST_F(PhysicsFixture, ContinuousDetectionStopsAFastBodyAtAThinWall) {
    StaticBox("Wall", {0.f, 0.f, 5.f}, {10.f, 10.f, 0.05f});
    engine::GameObject& bullet = Object("Bullet", {0.f, 0.f, 0.f});
    auto& body = bullet.AddComponent<engine::Rigidbody>();
    bullet.AddComponent<engine::SphereCollider>().SetRadius(0.05f);
    body.SetUseGravity(false);
    body.SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
    // At 150 m/s the bullet covers 3 m in a step of 0.02 s, while the wall is 0.05 m thick.
    // Checked only at the end of each step, it would be at z = 3 and then z = 6, past the wall
    // without touching it.
    body.SetVelocity({0.f, 0.f, 150.f});
    Run(0.5f);
    EXPECT_LT(bullet.transform().Position().z, 5.f);
}

// -- bodies nested in other bodies' hierarchies ------------------------------

TEST_F(PhysicsFixture, NestedSimulatedBodiesLandWhereTheSimulationPutsThem) {
    Ground();
    engine::GameObject& parent = DynamicBox("Parent", {0.f, 2.f, 0.f});
    // The turn comes before the child is attached, so converting between the child's world and
    // local position involves a real rotation.
    parent.transform().SetEulerAngles({0.f, 30.f, 0.f});
    // The position is in world space even with a parent given, which is why x is still expected to
    // be 3 at the end.
    engine::GameObject& child = Object("Child", {3.f, 4.f, 0.f}, &parent.transform());
    child.AddComponent<engine::Rigidbody>();
    child.AddComponent<engine::SphereCollider>();
    Run(3.f);
    // Each rests on the ground by itself: the parent's fall was not added to the child's.
    EXPECT_NEAR(parent.transform().Position().y, 0.5f, 0.03f);
    // The parent falls 1.5 m; added on top of the child's own fall, that would put the child at y
    // = -1.
    EXPECT_NEAR(child.transform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(child.transform().Position().x, 3.f, 0.05f);
    EXPECT_NEAR(glm::length(Body(child).Position() - child.transform().Position()), 0.f, 1e-4f);
}

TEST_F(PhysicsFixture, KinematicChildBodiesFollowTheirSimulatedParent) {
    Ground();
    engine::GameObject& root = DynamicBox("Root", {0.f, 3.f, 0.f});
    engine::GameObject& limb = Object("Limb", {0.f, 4.f, 0.f}, &root.transform());
    auto& limbBody = limb.AddComponent<engine::Rigidbody>();
    // Being kinematic, the limb does not fall by itself and takes its motion from the root's
    // transform.
    limbBody.SetIsKinematic(true);
    limb.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    Run(2.f);
    // The limb rode along, a metre above the root, and the simulation has it there too.
    EXPECT_NEAR(limb.transform().Position().y, root.transform().Position().y + 1.f, 1e-4f);
    // With the root at rest, its top is at y = 1 and the limb's top at 1.5 + 0.2 = 1.7, so a ray
    // from above meets the limb first.
    const auto hit = engine::Physics::Raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &ColliderOf(limb));
    EXPECT_NEAR(hit->point.y, limb.transform().Position().y + 0.2f, 0.02f);
}

// -- colliders and their bodies ----------------------------------------------

TEST_F(PhysicsFixture, ColliderBelongsToTheNearestBodyAbove) {
    engine::GameObject& root = Object("Root", {0.f, 0.f, 0.f});
    engine::GameObject& mid = Object("Mid", {0.f, 0.f, 0.f}, &root.transform());
    engine::GameObject& leaf = Object("Leaf", {0.f, 0.f, 0.f}, &mid.transform());
    auto& collider = leaf.AddComponent<engine::BoxCollider>();
    // No object from the leaf upwards has a body yet. The steps below add one at the root and then
    // a nearer one, and the collider must change owner each time.
    EXPECT_EQ(collider.AttachedRigidbody(), nullptr);
    auto& rootBody = root.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(collider.AttachedRigidbody(), &rootBody);
    auto& midBody = mid.AddComponent<engine::Rigidbody>();
    EXPECT_EQ(collider.AttachedRigidbody(), &midBody);
    // A disabled body is passed over in the search, so the collider goes back to the root's body.
    midBody.SetEnabled(false);
    EXPECT_EQ(collider.AttachedRigidbody(), &rootBody);
}

TEST_F(PhysicsFixture, SeveralCollidersUnderOneBodyFallAndLandTogether) {
    Ground();
    engine::GameObject& body = Object("Dumbbell", {0.f, 3.f, 0.f});
    // The body's own object has no collider; the spheres on its two children give it its shape.
    // Frozen rotation keeps it level, so both land at the same height.
    body.AddComponent<engine::Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    engine::GameObject& left = Object("Left", {-1.f, 3.f, 0.f}, &body.transform());
    left.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    engine::GameObject& right = Object("Right", {1.f, 3.f, 0.f}, &body.transform());
    right.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    Run(3.f);
    EXPECT_NEAR(left.transform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(right.transform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(body.transform().Position().x, 0.f, 0.02f);
    // The ground has no body but does have a collider, so the counts are one body and three
    // colliders.
    EXPECT_EQ(world_.BodyCount(), 1);
    EXPECT_EQ(world_.ColliderCount(), 3);
}

TEST_F(PhysicsFixture, CollidersLeftWithoutTheirBodyBecomeScenery) {
    engine::GameObject& box = DynamicBox("Box", {0.f, 3.f, 0.f});
    Run(0.3f);
    const float fallen = box.transform().Position().y;
    // Only the Rigidbody component is destroyed, in mid-fall. The object and its collider stay,
    // and must hang where they are.
    engine::Runtime::Current()->DestroyImmediate(Body(box));
    Run(0.5f);
    EXPECT_FLOAT_EQ(box.transform().Position().y, fallen);
    // There is no ground in this test, so the box is the only thing the ray can hit.
    EXPECT_TRUE(engine::Physics::Raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}));
}

TEST_F(PhysicsFixture, ScalingAColliderObjectResizesItsShape) {
    Ground();
    engine::GameObject& body = DynamicBox("Body", {0.f, 0.5f, 0.f});
    Run(0.5f);
    // The unit box becomes 3 high about its centre at y = 0.5, so it reaches 1 m into the ground.
    // The simulation has to push it out until its centre is at 1.5.
    body.transform().SetLocalScale({1.f, 3.f, 1.f});
    Run(1.f);
    EXPECT_NEAR(body.transform().Position().y, 1.5f, 0.03f);
    EXPECT_NEAR(ColliderOf(body).WorldBounds().Size().y, 3.f, 1e-3f);
}

// An animated limb's collider sits on the limb's own body and keeps its shape in step with the
// scale of the rig above it, whether the limb collides with others or only queries see it.
class LimbScaledFromAbove : public PhysicsFixture, public testing::WithParamInterface<bool> {};

TEST_P(LimbScaledFromAbove, ItsShapeGrowsWithTheRig) {
    engine::GameObject& rig = Object("Rig", {0.f, 0.f, 0.f});
    engine::GameObject& limb = Object("Limb", {0.f, 0.f, 0.f}, &rig.transform());
    auto& body = limb.AddComponent<engine::Rigidbody>();
    body.SetIsKinematic(true);
    // The parameter switches contacts with other bodies on or off; raycasts must find the limb
    // either way.
    body.SetDetectCollisions(GetParam());
    limb.AddComponent<engine::BoxCollider>().SetSize(vec3(1.f));
    Run(0.1f);
    // At x = 1.2 the ray misses the unit box, which ends at 0.5, and hits once a scale of 3 puts
    // the side at 1.5. The top is then at y = 1.5 as well.
    const vec3 above{1.2f, 10.f, 0.f};
    const vec3 down{0.f, -1.f, 0.f};
    ASSERT_FALSE(engine::Physics::Raycast(above, down));
    // Only the parent is scaled, so the limb's collider has to notice a change in its world scale
    // that its own object did not receive.
    rig.transform().SetLocalScale(vec3(3.f));
    Run(0.1f);
    const auto hit = engine::Physics::Raycast(above, down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &ColliderOf(limb));
    EXPECT_NEAR(hit->point.y, 1.5f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Limbs, LimbScaledFromAbove, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Colliding" : "SeenOnlyByQueries";
                         });

// Layers are read again after any object's layer changed, not every step: a box asleep on the
// ground that becomes a ghost (which passes through the ground) wakes and falls through.
TEST_F(PhysicsFixture, ABodyAsleepOnTheGroundFallsThroughWhenItTurnsGhost) {
    Ground();
    engine::GameObject& box = DynamicBox("Box", {0.f, 0.5f, 0.f});
    Run(2.f);
    // A box still awake would fall anyway and show nothing about waking, so sleep is required
    // before the change.
    ASSERT_TRUE(Body(box).IsSleeping());
    box.SetLayer(kGhost);
    Run(0.5f);
    // With its centre below -0.5 the whole box is under the surface of the ground.
    EXPECT_LT(box.transform().Position().y, -0.5f);
}

// A body asleep on a ledge wakes when the ledge goes away, is moved away or changes layer under
// it, instead of hanging in the air.
enum class LedgeChange { Removed, Moved, NowAGhostLayer };

void PrintTo(LedgeChange change, std::ostream* os) {
    // Indexed by the enum's value, so the names must stay in the order of the enumerators, and a
    // new enumerator needs a name here.
    static constexpr const char* kNames[] = {"Removed", "Moved", "NowAGhostLayer"};
    *os << kNames[static_cast<int>(change)];
}

class SleepingOnALedge : public PhysicsFixture, public testing::WithParamInterface<LedgeChange> {};

TEST_P(SleepingOnALedge, WakesAndFallsWhenTheLedgeChanges) {
    Ground();
    // The ledge's top is at 1.5 + 0.5 = 2, so the box on it rests with its centre at 2.5.
    engine::GameObject& ledge = StaticBox("Ledge", {0.f, 1.5f, 0.f}, {2.f, 1.f, 2.f});
    engine::GameObject& box = DynamicBox("Box", {0.f, 2.5f, 0.f});
    box.SetLayer(kGhost);  // "Ghost" passes through anything on "Ground"
    Run(2.f);
    ASSERT_TRUE(Body(box).IsSleeping());
    ASSERT_NEAR(box.transform().Position().y, 2.5f, 0.03f);
    switch (GetParam()) {
        case LedgeChange::Removed:
            engine::Runtime::Current()->DestroyImmediate(ledge);
            break;
        case LedgeChange::Moved:
            // The ledge now spans x from 4 to 6, with nothing of it left under the box at 0.
            ledge.transform().SetPosition({5.f, 1.5f, 0.f});
            break;
        case LedgeChange::NowAGhostLayer:
            // Here the ledge joins the ground's layer. The box is a ghost already, so from now on
            // the two pass through each other.
            ledge.SetLayer(kGround);
            break;
    }
    Run(0.5f);
    // A centre below 2 is lower than the ledge's top, which the box could not reach while still
    // resting on it.
    EXPECT_LT(box.transform().Position().y, 2.f);
}

INSTANTIATE_TEST_SUITE_P(Changes, SleepingOnALedge,
                         testing::Values(LedgeChange::Removed, LedgeChange::Moved,
                                         LedgeChange::NowAGhostLayer),
                         [](const auto& info) {
                             // These strings form the test names, so a filter has to use
                             // LayerChanged for NowAGhostLayer. Any value added later would also
                             // get that name and clash with it until it has its own case.
                             switch (info.param) {
                                 case LedgeChange::Removed:
                                     return "Removed";
                                 case LedgeChange::Moved:
                                     return "Moved";
                                 default:
                                     return "LayerChanged";
                             }
                         });

}  // namespace
}  // namespace physics_test
