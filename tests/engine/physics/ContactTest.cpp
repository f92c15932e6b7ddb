/*
 * Drives boxes and spheres into, through and out of contact and checks which enter, stay and exit
 * messages both sides receive. A typical test builds its scene with the fixture's helpers, hangs a
 * ContactCounter on the objects of interest, advances the simulation with Run or Step and then
 * reads the counters. Parameterised suites repeat one scenario for several ways of moving, leaving
 * or being kept apart. Setup order matters: kinematic flags, ignored pairs and layers are mostly
 * set before the first step, because a contact may already arise in that step.
 */
#include <glm/geometric.hpp>

#include "PhysicsFixture.h"
#include "engine/scene/Runtime.h"

namespace physics_test {
namespace {

using engine::vec3;

// How a body crosses a static trigger volume standing at the origin.
enum class Crossing { Falling, KinematicMove, KinematicTransform };

// One run of TriggerCrossing. The name doubles as the suffix of the generated test name, so it has
// to be unique within the suite and made of characters valid in an identifier.
struct CrossingCase {
    const char* name;
    Crossing crossing;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const CrossingCase& c, std::ostream* os) {
    *os << c.name;
}

// Pushes a body along +x at 2 m/s, one fixed step at a time. It starts from the body's current
// position on each step, so it needs no state of its own beyond the target and the mode.
class MoveThrough : public engine::Component {
  public:
    // Not owned, and dereferenced on each fixed step without a check, so it has to be set before
    // the first step runs.
    engine::Rigidbody* body = nullptr;
    // Chooses between writing the transform directly and asking the body to move. The two take
    // different routes into the physics world, yet the trigger test expects the same messages from
    // both.
    bool byTransform = false;
    void FixedUpdate() override {
        const vec3 next = body->Position() + vec3(2.f, 0.f, 0.f) * engine::Time::FixedDeltaTime();
        if (byTransform) {
            transform().SetPosition(next);
        } else {
            body->MovePosition(next);
        }
    }
};

class TriggerCrossing : public PhysicsFixture, public testing::WithParamInterface<CrossingCase> {};

// With a unit volume and a 0.4 m mover, the two overlap while their centres are within 0.5 + 0.2 =
// 0.7 m. At 2 m/s from x = -3 that lasts from about 1.15 s to 1.85 s; the falling box is inside
// from about 0.68 s to 0.87 s. Both fit well within the 3.5 s run, so enter and exit must each be
// seen exactly once.
TEST_P(TriggerCrossing, EntersOnceStaysAndExitsOnce) {
    engine::GameObject& volume = StaticBox("Volume", {0.f, 0.f, 0.f}, vec3(1.f), true);
    auto& volumeEvents = volume.AddComponent<ContactCounter>();
    const bool falling = GetParam().crossing == Crossing::Falling;
    engine::GameObject& mover =
        DynamicBox("Mover", falling ? vec3(0.f, 3.f, 0.f) : vec3(-3.f, 0.f, 0.f), vec3(0.4f));
    auto& moverEvents = mover.AddComponent<ContactCounter>();
    if (!falling) {
        // A kinematic body ignores gravity, so the mover stays at y = 0 and crosses the volume
        // sideways.
        Body(mover).SetIsKinematic(true);
        auto& move = mover.AddComponent<MoveThrough>();
        move.body = &Body(mover);
        move.byTransform = GetParam().crossing == Crossing::KinematicTransform;
    }
    Run(3.5f);
    EXPECT_EQ(volumeEvents.triggerEnter, 1);
    EXPECT_EQ(volumeEvents.triggerExit, 1);
    // Stay is repeated while the overlap lasts, so only a lower bound is checked; the exact count
    // depends on the step length.
    EXPECT_GT(volumeEvents.triggerStay, 5);
    EXPECT_EQ(volumeEvents.lastOther, &ColliderOf(mover));
    EXPECT_EQ(moverEvents.triggerEnter, 1);
    EXPECT_EQ(moverEvents.triggerExit, 1);
    EXPECT_EQ(moverEvents.lastOther, &ColliderOf(volume));
    // A trigger overlap must not also be reported as a collision to either side.
    EXPECT_EQ(volumeEvents.collisionEnter + moverEvents.collisionEnter, 0);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerCrossing,
                         testing::Values(CrossingCase{"DynamicFalling", Crossing::Falling},
                                         CrossingCase{"KinematicMovePosition", Crossing::KinematicMove},
                                         CrossingCase{"KinematicTransform", Crossing::KinematicTransform}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counter sits on the body's object while the trigger is on its child, so the test also proves
// that trigger messages travel up to the object that holds the rigidbody.
TEST_F(PhysicsFixture, ATriggerRidingABodyMovesWithItAndSensesScenery) {
    Ground();
    engine::GameObject& body = DynamicBox("Body", {0.f, 3.f, 0.f}, vec3(0.5f));
    engine::GameObject& sensor = Object("Sensor", {0.f, 2.f, 0.f}, &body.transform());
    auto& sphere = sensor.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(0.3f);
    sphere.SetIsTrigger(true);
    auto& events = body.AddComponent<ContactCounter>();
    // After 0.3 s of free fall the body has dropped about 0.44 m, which leaves the sensor's lowest
    // point near y = 1.26, still clear of the ground.
    Run(0.3f);
    EXPECT_EQ(events.triggerEnter, 0);
    Run(2.f);
    // The sensor hangs a metre below the body: it reached the ground long before the body did.
    EXPECT_EQ(events.triggerEnter, 1);
    EXPECT_EQ(events.lastOther->name(), "Ground");
    EXPECT_EQ(sphere.AttachedRigidbody(), &Body(body));
    // The trigger gives no support: the body comes to rest on its own 0.5 m box, with its centre
    // 0.25 m up and the sensor below the surface.
    EXPECT_NEAR(body.transform().Position().y, 0.25f, 0.03f);
}

// The rock lies wholly inside the volume, but neither object has a rigidbody, and a pair of static
// colliders produces no trigger messages.
TEST_F(PhysicsFixture, StaticSceneryInsideAStaticTriggerReportsNothing) {
    engine::GameObject& volume = StaticBox("Volume", {0.f, 0.f, 0.f}, vec3(2.f), true);
    auto& events = volume.AddComponent<ContactCounter>();
    StaticBox("Rock", {0.f, 0.f, 0.f}, vec3(0.5f));
    Run(0.5f);
    EXPECT_EQ(events.triggerEnter, 0);
}

// How one side of a touching pair leaves.
enum class Leave { DestroyOther, DeactivateOther, DisableOtherCollider, DestroyVolume };

struct LeaveCase {
    const char* name;
    Leave leave;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingPair : public PhysicsFixture, public testing::WithParamInterface<LeaveCase> {};

// Starts from an established overlap and ends it without any movement, so the exit has to come
// from the removal or switching off itself.
TEST_P(LeavingPair, ExitsExactlyOnce) {
    engine::GameObject& volume = StaticBox("Volume", {0.f, 0.f, 0.f}, vec3(2.f), true);
    auto& volumeEvents = volume.AddComponent<ContactCounter>();
    engine::GameObject& ball = DynamicBox("Ball", {0.f, 0.f, 0.f}, vec3(0.5f));
    // Without gravity the ball hangs at the centre of the volume, so it cannot end the overlap by
    // falling out.
    Body(ball).SetUseGravity(false);
    auto& ballEvents = ball.AddComponent<ContactCounter>();
    Run(0.2f);
    ASSERT_EQ(volumeEvents.triggerEnter, 1);
    switch (GetParam().leave) {
        case Leave::DestroyOther:
            engine::Destroy(ball);
            break;
        case Leave::DeactivateOther:
            ball.SetActive(false);
            break;
        case Leave::DisableOtherCollider:
            ColliderOf(ball).SetEnabled(false);
            break;
        case Leave::DestroyVolume:
            engine::Destroy(volume);
            break;
    }
    Run(0.5f);
    // The counter on a destroyed object goes with it, so the result is read from the side that
    // survives: the ball when the volume was destroyed, the volume otherwise.
    if (GetParam().leave == Leave::DestroyVolume) {
        EXPECT_EQ(ballEvents.triggerExit, 1);
    } else {
        EXPECT_EQ(volumeEvents.triggerExit, 1);
        EXPECT_EQ(volumeEvents.triggerEnter, 1);
    }
    // A collider that was only switched off tells its own object too.
    if (GetParam().leave == Leave::DisableOtherCollider) {
        EXPECT_EQ(ballEvents.triggerExit, 1);
    }
    // The world must forget the pair as well as report its end, or a stale contact would outlive
    // one of its colliders.
    EXPECT_EQ(world_.ContactPairCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingPair,
                         testing::Values(LeaveCase{"DestroyOther", Leave::DestroyOther},
                                         LeaveCase{"DeactivateOther", Leave::DeactivateOther},
                                         LeaveCase{"DisableOtherCollider", Leave::DisableOtherCollider},
                                         LeaveCase{"DestroyVolume", Leave::DestroyVolume}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, CollisionReportsContactsFromEachSide) {
    engine::GameObject& ground = Ground();
    auto& groundEvents = ground.AddComponent<ContactCounter>();
    engine::GameObject& box = DynamicBox("Box", {0.f, 2.f, 0.f});
    auto& boxEvents = box.AddComponent<ContactCounter>();
    Run(2.f);
    ASSERT_EQ(boxEvents.collisionEnter, 1);
    EXPECT_EQ(groundEvents.collisionEnter, 1);
    EXPECT_GT(boxEvents.collisionStay, 10);
    // A reference into the counter, not a copy: later messages overwrite what it shows, so these
    // checks must come before the box is moved.
    const engine::Collision& c = boxEvents.lastCollision;
    EXPECT_EQ(c.collider, &ColliderOf(ground));
    EXPECT_EQ(c.thisCollider, &ColliderOf(box));
    // The ground has no rigidbody, so the box sees null here, while the ground sees the box's body
    // in its own report.
    EXPECT_EQ(c.rigidbody, nullptr);
    // Without this the loop below would pass on an empty contact list.
    ASSERT_GT(c.ContactCount(), 0);
    for (const auto& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1.f, 1e-3f);  // from the ground towards the box
        EXPECT_NEAR(p.point.y, 0.f, 0.02f);
    }
    EXPECT_GT(c.impulse.y, 0.f);  // the ground holds the box up
    EXPECT_EQ(groundEvents.lastCollision.rigidbody, &Body(box));
    EXPECT_NEAR(groundEvents.lastCollision.contacts.at(0).normal.y, -1.f, 1e-3f);

    // Lifts the box clear of the ground. In the following 0.1 s it falls only about 0.05 m, so the
    // exit is not followed by a second landing.
    Body(box).SetPosition({0.f, 5.f, 0.f});
    Run(0.1f);
    EXPECT_EQ(boxEvents.collisionExit, 1);
    EXPECT_EQ(groundEvents.collisionExit, 1);
    // An exit report carries no contact points, since the colliders no longer touch.
    EXPECT_TRUE(boxEvents.lastCollision.contacts.empty());
}

TEST_F(PhysicsFixture, FirstContactCarriesTheImpactVelocity) {
    Ground();
    // The unit box has its underside at y = 5, so it falls 5 m and lands after about 1 s with a
    // speed of sqrt(2 * 9.81 * 5) = 9.9 m/s. The run goes on past that, which is why the stored
    // enter report is read and not the latest one.
    engine::GameObject& box = DynamicBox("Box", {0.f, 5.5f, 0.f});
    auto& events = box.AddComponent<ContactCounter>();
    Run(1.5f);
    ASSERT_EQ(events.collisionEnter, 1);
    // Dropped 5 m: about 9.9 m/s when it lands; the ground's velocity relative to the box points up.
    EXPECT_NEAR(events.enterCollision.relativeVelocity.y, 9.9f, 0.4f);
}

// A kinematic body driven by its moves into a box at rest: the box feels the pusher's speed.
TEST_F(PhysicsFixture, AKinematicPushersFirstContactCarriesItsSpeed) {
    Ground();
    engine::GameObject& box = DynamicBox("Box", {0.f, 0.5f, 0.f});
    auto& events = box.AddComponent<ContactCounter>();
    // The pusher's front face starts at x = -1.75 and the box's near face is at x = -0.5, so they
    // meet after 1.25 m, or about 0.63 s. Its underside is at y = 0.35, clear of the ground.
    engine::GameObject& pusher = DynamicBox("Pusher", {-2.f, 0.6f, 0.f}, vec3(0.5f));
    Body(pusher).SetIsKinematic(true);
    pusher.AddComponent<MoveThrough>().body = &Body(pusher);
    Run(1.2f);
    // The box also rests on the ground, which can add an enter of its own, so the count is only
    // bounded from below and the collider is checked separately.
    ASSERT_GE(events.collisionEnter, 1);
    EXPECT_EQ(events.enterCollision.collider, &ColliderOf(pusher));
    EXPECT_NEAR(events.enterCollision.relativeVelocity.x, 2.f, 0.2f);
}

// The rigidbody's object has no collider; the box belongs to its child. Both objects must hear of
// the landing, and thisCollider tells the parent which part was hit.
TEST_F(PhysicsFixture, ContactsReachTheBodyObjectOfAChildCollider) {
    Ground();
    engine::GameObject& body = Object("Body", {0.f, 2.f, 0.f});
    body.AddComponent<engine::Rigidbody>();
    auto& bodyEvents = body.AddComponent<ContactCounter>();
    engine::GameObject& part = Object("Part", {0.f, 2.f, 0.f}, &body.transform());
    part.AddComponent<engine::BoxCollider>();
    auto& partEvents = part.AddComponent<ContactCounter>();
    Run(2.f);
    EXPECT_EQ(bodyEvents.collisionEnter, 1);
    EXPECT_EQ(partEvents.collisionEnter, 1);
    EXPECT_EQ(bodyEvents.lastCollision.thisCollider, &ColliderOf(part));
}

// What keeps a falling box from touching the ground.
enum class Separation { IgnorePair, LayerMatrix, DetectCollisionsOff };

struct SeparationCase {
    const char* name;
    Separation separation;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const SeparationCase& c, std::ostream* os) {
    *os << c.name;
}

class KeptApart : public PhysicsFixture, public testing::WithParamInterface<SeparationCase> {};

// The box starts 0.5 m above the ground and in 1 s of free fall drops about 4.9 m, to roughly y =
// -3.9. A box that was held up would rest at 0.5, so -1 separates the two outcomes clearly.
TEST_P(KeptApart, FallsThroughTheGround) {
    engine::GameObject& ground = Ground();
    auto& groundEvents = ground.AddComponent<ContactCounter>();
    engine::GameObject& box = DynamicBox("Box", {0.f, 1.f, 0.f});
    switch (GetParam().separation) {
        case Separation::IgnorePair:
            engine::Physics::IgnoreCollision(ColliderOf(box), ColliderOf(ground));
            // Asks with the arguments swapped, because an ignored pair has no order.
            EXPECT_TRUE(engine::Physics::GetIgnoreCollision(ColliderOf(ground), ColliderOf(box)));
            break;
        case Separation::LayerMatrix:
            box.SetLayer(kGhost);
            // Checks the precondition: the case proves something only if the matrix already keeps
            // these two layers apart.
            EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(kGround, kGhost));
            break;
        case Separation::DetectCollisionsOff:
            Body(box).SetDetectCollisions(false);
            break;
    }
    Run(1.f);
    EXPECT_LT(box.transform().Position().y, -1.f);
    EXPECT_EQ(groundEvents.collisionEnter, 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, KeptApart,
                         testing::Values(SeparationCase{"IgnorePair", Separation::IgnorePair},
                                         SeparationCase{"LayerMatrix", Separation::LayerMatrix},
                                         SeparationCase{"DetectCollisionsOff",
                                                        Separation::DetectCollisionsOff}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, IgnoringAPairThatTouchesEndsTheContactAndUndoingItRestoresIt) {
    engine::GameObject& ground = Ground();
    engine::GameObject& box = DynamicBox("Box", {0.f, 0.5f, 0.f});
    auto& events = box.AddComponent<ContactCounter>();
    Run(0.5f);
    ASSERT_EQ(events.collisionEnter, 1);
    engine::Physics::IgnoreCollision(ColliderOf(box), ColliderOf(ground));
    // Long enough for the exit to arrive and for the unsupported box to sink about 0.05 m into the
    // ground.
    Run(0.1f);
    EXPECT_EQ(events.collisionExit, 1);
    EXPECT_LT(box.transform().Position().y, 0.5f);
    engine::Physics::IgnoreCollision(ColliderOf(box), ColliderOf(ground), false);
    // Lifts the box out of the ground before contacts resume, so it lands from above and is not
    // pushed out of an overlap.
    box.transform().SetPosition({0.f, 1.f, 0.f});
    Run(1.f);
    EXPECT_EQ(events.collisionEnter, 2);
    EXPECT_NEAR(box.transform().Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsFixture, ALayerChangeTakesEffectFromTheNextStep) {
    Ground();
    engine::GameObject& box = DynamicBox("Box", {0.f, 0.5f, 0.f});
    Run(0.5f);
    ASSERT_NEAR(box.transform().Position().y, 0.5f, 0.03f);
    box.SetLayer(kGhost);
    Step();
    Step();
    EXPECT_LT(box.transform().Position().y, 0.49f);
    box.SetLayer(kPlayer);
    // The box has sunk by now, so it is put back above the surface to show that the new layer
    // lands on the ground again.
    box.transform().SetPosition({0.f, 1.f, 0.f});
    Run(1.f);
    EXPECT_NEAR(box.transform().Position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsFixture, IgnoredOverlappingBodiesNeverTouch) {
    engine::GameObject& a = DynamicBox("A", {0.f, 5.f, 0.f});
    auto& events = a.AddComponent<ContactCounter>();
    engine::GameObject& b = DynamicBox("B", {0.5f, 5.f, 0.f});
    // The unit boxes overlap by half a metre from the start, so the pair has to be ignored before
    // the first step or it would touch at once.
    engine::Physics::IgnoreCollision(ColliderOf(a), ColliderOf(b));
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(ColliderOf(a), ColliderOf(b)));
    Run(0.3f);
    EXPECT_EQ(events.collisionEnter, 0);
    // Destroying one side forgets the pair.
    engine::Runtime::Current()->DestroyImmediate(b);
    EXPECT_EQ(world_.ColliderCount(), 1);
}

}  // namespace
}  // namespace physics_test
