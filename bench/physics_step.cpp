// One fixed step of a world of 20 ragdolls (11 limbs each, 10 joints) and 50
// boxes on a ground plane, with 200 ray casts and 40 sphere overlaps per step.
// Ours is the whole engine step (frame loop, transform sync, simulation, pose
// write-back, contact tracking, queries through engine::Physics); the baseline is
// the simulation library's own stepSimulation with the same raw queries on an
// identical world built directly. Both worlds step in the same run, alternately.
// Reported: milliseconds per step of each and their ratio (target: at most 1.3).
// Beside it, the same world at rest: dropped and left until everything lies still, then stepped
// without queries, against the library with its own default sleeping thresholds and the same
// damping (target: a ratio of at most 1.1).
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include "BenchRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::CapsuleDirection;
using engine::quat;
using engine::RagdollBone;
using engine::vec3;

// The ragdolls stand on a grid of five columns, so 20 of them fill four rows. With kBoxes they
// give 20 * 11 + 50 = 270 moving bodies in each world.
constexpr int kRagdolls = 20;
constexpr int kBoxes = 50;
constexpr int kRays = 200;
constexpr int kOverlaps = 40;
// At kStep this is 3 s of simulated time per drop, from the fall through the landing.
constexpr int kStepsPerDrop = 150;
constexpr float kStep = 0.02f;
// Half the edge of a cube. The engine's collider takes full edge lengths and so gets twice this
// value, while the library's box shape takes half extents and gets it as it is.
constexpr float kBoxHalf = 0.25f;
constexpr float kAngularDrag = 0.05f;
constexpr int kSettleSteps = 500;  // 10 s: long enough for everything to lie still
constexpr int kRestSteps = 200;
constexpr float kSleepLinear = 0.5f;  // the engine's default sleeping thresholds
constexpr float kSleepAngular = 0.8f;

// One limb of the mannequin: where its bone stands (relative to the ragdoll's
// root), which limb it hangs from, and the recipe the engine builds it from.
struct LimbSpec {
    // The bone's own origin, which is also the pivot of the joint to its parent. The shape's
    // centre lies at recipe.center from here.
    vec3 position;
    // Index into the same list, or -1 for the root limb. A parent has to come before its children,
    // because both worlds look it up among the limbs they have already built.
    int parent;
    RagdollBone recipe;
};

RagdollBone Box(vec3 size, vec3 center, float mass, vec3 axis, vec3 swing) {
    RagdollBone b;
    b.shape = RagdollBone::Shape::Box;
    b.size = size;
    b.center = center;
    b.mass = mass;
    b.axis = axis;
    b.swingAxis = swing;
    return b;
}

RagdollBone Capsule(vec3 center, float radius, float height, CapsuleDirection direction, vec3 axis,
                    vec3 swing, float mass) {
    RagdollBone b;
    b.center = center;
    b.radius = radius;
    b.height = height;
    b.direction = direction;
    b.axis = axis;
    b.swingAxis = swing;
    b.mass = mass;
    return b;
}

// Takes the bone by value, so the caller's arm or leg recipe keeps its own joint and axis while
// the copy becomes a hinge. The limits are in degrees; RawWorld::Join converts them to radians.
RagdollBone Hinged(RagdollBone b, vec3 axis, float low, float high) {
    b.joint = RagdollBone::JointKind::Hinge;
    b.axis = axis;
    b.lowTwistLimit = low;
    b.highTwistLimit = high;
    return b;
}

// Indices 0, 1 and 2 are the root box, the box above it and the head. Each side then adds four
// limbs, upper and lower arm and upper and lower leg, which makes 3 + 2 * 4 = 11 limbs and, with
// one root, 10 joints. The head and the non-hinged limbs leave the remaining fields at the
// defaults of RagdollBone, which both worlds read from the same recipe.
std::vector<LimbSpec> Mannequin() {
    std::vector<LimbSpec> limbs;
    limbs.push_back({{0.f, 1.f, 0.f}, -1, Box({0.3f, 0.2f, 0.2f}, vec3(0.f), 3.f, {1, 0, 0}, {0, 1, 0})});
    limbs.push_back(
        {{0.f, 1.2f, 0.f}, 0, Box({0.32f, 0.3f, 0.2f}, {0.f, 0.15f, 0.f}, 3.f, {0, 1, 0}, {1, 0, 0})});
    RagdollBone head;
    head.shape = RagdollBone::Shape::Sphere;
    head.radius = 0.1f;
    head.center = {0.f, 0.1f, 0.f};
    head.axis = {0, 1, 0};
    head.swingAxis = {1, 0, 0};
    limbs.push_back({{0.f, 1.55f, 0.f}, 1, head});
    for (float side : {-1.f, 1.f}) {
        const RagdollBone arm =
            Capsule({0.15f * side, 0.f, 0.f}, 0.05f, 0.3f, CapsuleDirection::X, {side, 0, 0}, {0, 1, 0}, 1.f);
        limbs.push_back({{0.2f * side, 1.45f, 0.f}, 1, arm});
        // The parent index is worked out before the push, so size() - 1 is the upper arm added
        // just above: on the first side the list holds 4 limbs and the parent is 3. Pushing
        // anything between the two would hang the lower arm from the wrong limb. The lower leg
        // below relies on the same order.
        limbs.push_back({{0.52f * side, 1.45f, 0.f},
                         static_cast<int>(limbs.size()) - 1,
                         Hinged(arm, {0, 1, 0}, -120.f, 0.f)});
        const RagdollBone leg =
            Capsule({0.f, -0.2f, 0.f}, 0.07f, 0.4f, CapsuleDirection::Y, {0, -1, 0}, {1, 0, 0}, 2.f);
        limbs.push_back({{0.1f * side, 0.9f, 0.f}, 0, leg});
        limbs.push_back({{0.1f * side, 0.48f, 0.f},
                         static_cast<int>(limbs.size()) - 1,
                         Hinged(leg, {1, 0, 0}, 0.f, 120.f)});
    }
    return limbs;
}

// Everything that differs between runs, drawn once and used by both worlds.
struct Scenario {
    std::vector<vec3> ragdollRoots;
    std::vector<vec3> ragdollPushes;
    std::vector<vec3> boxes;
    std::vector<std::pair<vec3, vec3>> rays;
    std::vector<vec3> overlaps;

    // The same seed gives the same scenario within a build, and the order of the draws is part of
    // that: adding or moving a draw changes every value drawn after it.
    explicit Scenario(unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(-1.f, 1.f);
        for (int i = 0; i < kRagdolls; ++i) {
            // Spreads the ragdolls 3 m apart, centred on the origin: i = 7 is column 2, row 1, so
            // x = 0 and z = -1.5. The lowest limb ends 0.08 above the root, so with the root at
            // 0.3 the feet start 0.38 above the ground and each ragdoll drops a little before it
            // lands.
            ragdollRoots.push_back({(i % 5) * 3.f - 6.f, 0.3f, (i / 5) * 3.f - 4.5f});
            ragdollPushes.push_back({unit(random) * 2.f, 0.f, unit(random) * 2.f});
        }
        for (int i = 0; i < kBoxes; ++i)
            boxes.push_back({unit(random) * 9.f, 1.f + (unit(random) + 1.f) * 2.f, unit(random) * 9.f});
        // Each ray starts at a height of 6 and aims at a point on the ground, so the two points
        // are at least 6 apart and normalize never gets a zero vector. Only the unit direction is
        // kept; both worlds cast it over a length of 20.
        for (int i = 0; i < kRays; ++i) {
            const vec3 from{unit(random) * 10.f, 6.f, unit(random) * 10.f};
            const vec3 to{unit(random) * 10.f, 0.f, unit(random) * 10.f};
            rays.push_back({from, glm::normalize(to - from)});
        }
        for (int i = 0; i < kOverlaps; ++i)
            overlaps.push_back({unit(random) * 9.f, 0.5f, unit(random) * 9.f});
    }
};

// ---- the engine's world ----------------------------------------------------

class QueryRunner : public engine::Component {
  public:
    // Has to be set before the first fixed step, since FixedUpdate reads it without a check. It is
    // not owned, so the scenario must outlive the world.
    const Scenario* scenario = nullptr;
    // Grows over the whole life of the world: one for each ray that hits something, plus the
    // number of results of each overlap. The benchmark divides it by the steps to compare it with
    // RawWorld::hits.
    size_t hits = 0;
    void FixedUpdate() override {
        for (const auto& [origin, direction] : scenario->rays) {
            hits += engine::Physics::Raycast(origin, direction, 20.f).has_value();
        }
        for (const vec3& center : scenario->overlaps)
            hits += engine::Physics::OverlapSphere(center, 0.5f).size();
    }
};

// Builds the scenario out of game objects and components, so that a step goes through the whole
// engine. The runtime is declared first because the scene reference is taken from it during
// construction.
struct EngineWorld {
    engine::Runtime runtime;
    engine::Scene& scene;
    engine::PhysicsWorld physics;
    // Holds the limbs first, ragdoll by ragdoll in the order of Mannequin, and then the boxes. The
    // loop that pushes the ragdolls finds its limbs by this order.
    std::vector<engine::Rigidbody*> bodies;
    QueryRunner* queries = nullptr;

    explicit EngineWorld(const Scenario& s) : scene(runtime.Scenes().CreateScene("Bench")) {
        engine::GameObject& ground = scene.CreateGameObject("Ground");
        ground.transform().SetPosition({0.f, -0.5f, 0.f});
        ground.AddComponent<engine::BoxCollider>().SetSize({100.f, 1.f, 100.f});
        const auto limbs = Mannequin();
        for (int r = 0; r < kRagdolls; ++r) {
            engine::GameObject& root = scene.CreateGameObject("Mannequin");
            root.transform().SetPosition(s.ragdollRoots[r]);
            std::vector<engine::GameObject*> bones;
            std::vector<engine::Rigidbody*> limbBodies;
            for (const LimbSpec& limb : limbs) {
                engine::Transform& parent =
                    limb.parent < 0 ? root.transform() : bones[limb.parent]->transform();
                engine::GameObject& bone = scene.CreateGameObject("Bone", &parent);
                // The scenario gives limb positions relative to the ragdoll's root, not to the
                // parent bone, so the position is set in world space after the bone has been
                // parented.
                bone.transform().SetPosition(s.ragdollRoots[r] + limb.position);
                bones.push_back(&bone);
                engine::Rigidbody& body = engine::Ragdoll::AddBone(
                    bone, limb.recipe, limb.parent < 0 ? nullptr : limbBodies[limb.parent]);
                limbBodies.push_back(&body);
                bodies.push_back(&body);
            }
            auto& ragdoll = root.AddComponent<engine::Ragdoll>();
            // Matches the raw bodies, which get no linear damping and an angular damping derived
            // from the same kAngularDrag. Changing one side alone would make the two worlds move
            // differently.
            ragdoll.limpDrag = 0.f;
            ragdoll.limpAngularDrag = kAngularDrag;
            ragdoll.SetSimulated(true);
        }
        for (const vec3& at : s.boxes) {
            engine::GameObject& box = scene.CreateGameObject("Box");
            box.transform().SetPosition(at);
            bodies.push_back(&box.AddComponent<engine::Rigidbody>());
            box.AddComponent<engine::BoxCollider>().SetSize(vec3(kBoxHalf * 2.f));
        }
        queries = &scene.CreateGameObject("Queries").AddComponent<QueryRunner>();
        queries->scenario = &s;
        runtime.Loop().Frame(0.0);  // starts the ragdolls: every limb simulated
        const size_t limbCount = limbs.size();
        // Dividing by the limb count turns a body index into a ragdoll index: with 11 limbs, body
        // 25 belongs to ragdoll 2. The loop ends at 220, before the boxes, which get no push.
        // VelocityChange ignores mass, so all limbs of a ragdoll gain the same velocity, as
        // setLinearVelocity gives them in the raw world.
        for (size_t i = 0; i < limbCount * kRagdolls; ++i) {
            bodies[i]->AddForce(s.ragdollPushes[i / limbCount], engine::ForceMode::VelocityChange);
        }
    }
    void Step() { runtime.Loop().Frame(kStep); }
    int Awake() const {
        int awake = 0;
        for (const auto* b : bodies) awake += !b->IsSleeping();
        return awake;
    }
};

// ---- the same world, built on the simulation library alone ------------------

btVector3 Bt(const vec3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion Bt(const quat& q) {
    return {q.x, q.y, q.z, q.w};
}

// The engine's drag per step, as the library's damping.
float Damping(float drag) {
    return 1.f - std::pow(1.f / (1.f + kStep * drag), 1.f / kStep);
}

// Joint frame for a cone-twist constraint, whose twist runs about the frame's x axis. The part of
// swing that lies along x is removed to get z, and y completes a right-handed basis. Axis and
// swing must not be parallel, or nothing would be left to normalize. An axis of (0, 1, 0) with a
// swing of (1, 0, 0) gives x = (0, 1, 0), y = (0, 0, 1), z = (1, 0, 0).
quat CharacterFrame(vec3 axis, vec3 swing) {
    const vec3 x = glm::normalize(axis);
    const vec3 z = glm::normalize(swing - x * glm::dot(swing, x));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

// Joint frame for a hinge, which the library turns about the frame's z axis.
quat HingeFrame(vec3 axis) {
    const vec3 z = glm::normalize(axis);
    // Any x perpendicular to z will do, as both bodies get their frame from this one basis and the
    // build pose is therefore angle zero. The world's up axis serves as the reference until z is
    // nearly vertical, where the cross product would shrink towards zero. The elbow axis (0, 1, 0)
    // takes the second branch and gives x = (-1, 0, 0).
    const vec3 x =
        glm::normalize(std::abs(z.y) < 0.9f ? glm::cross(vec3(0, 1, 0), z) : glm::cross(vec3(0, 0, 1), z));
    return glm::quat_cast(glm::mat3(x, glm::cross(z, x), z));
}

std::unique_ptr<btCollisionShape> ShapeOf(const RagdollBone& b) {
    switch (b.shape) {
        case RagdollBone::Shape::Box: {
            auto box = std::make_unique<btBoxShape>(Bt(b.size * 0.5f));
            box->setMargin(0.04f);
            return box;
        }
        case RagdollBone::Shape::Sphere:
            return std::make_unique<btSphereShape>(b.radius);
        case RagdollBone::Shape::Capsule:
            break;
    }
    // The recipe's height includes both round caps, but the library wants only the distance
    // between the centres of the caps. The arm has 0.3 - 2 * 0.05 = 0.2. Directions other than X
    // are built along Y, which covers the two that Mannequin uses.
    const float cylinder = b.height - 2.f * b.radius;
    if (b.direction == CapsuleDirection::X) return std::make_unique<btCapsuleShapeX>(b.radius, cylinder);
    return std::make_unique<btCapsuleShape>(b.radius, cylinder);
}

// Every overlapping object once, as a plain caller of the library would collect them.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    // Must be set before contactTest, because the callback uses it to tell which of the two
    // objects in a contact is the other one.
    const btCollisionObject* probe;
    std::vector<const btCollisionObject*> found;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A positive distance means that the surfaces are still apart. Such near misses are not
        // overlaps, apart from a tolerance of 0.0001.
        if (p.getDistance() > 1e-4f) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        // The callback runs once for each contact point, so an object touched at several points
        // would otherwise count several times and the hit totals of the two worlds could not be
        // compared.
        if (std::find(found.begin(), found.end(), other) == found.end()) found.push_back(other);
        return 0;
    }
};

struct RawWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Keeps the addresses of the four members above, so they have to be declared before it.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    // The moving bodies only. The ground goes into objects but not in here, so Awake does not
    // count it.
    std::vector<btRigidBody*> bodies;
    const Scenario& scenario;
    bool defaultSleeping;
    size_t hits = 0;

    // The pose is that of the centre of mass, not of the bone's origin. With no motion state, the
    // library keeps the pose in the body itself.
    btRigidBody& AddBody(std::unique_ptr<btCollisionShape> shape, float mass, const btTransform& pose) {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = pose;
        auto body = std::make_unique<btRigidBody>(info);
        body->setDamping(0.f, Damping(kAngularDrag));
        if (!defaultSleeping) {
            // The engine's rule: a small body may turn as fast as moves its surface at the linear threshold.
            const float gyration = std::sqrt(inertia[inertia.maxAxis()] / mass);
            // For a box of 0.5 m and mass 1 the inertia is 0.0417 and the gyration 0.204, so it
            // may sleep below 0.5 / 0.204 = 2.45 rad/s instead of 0.8. The fixed 0.8 applies once
            // the gyration passes 0.625 m. The floor of 0.001 keeps the division finite for a tiny
            // inertia.
            body->setSleepingThresholds(kSleepLinear,
                                        std::max(kSleepAngular, kSleepLinear / std::max(gyration, 1e-3f)));
        }
        body->setFriction(0.6f);
        world.addRigidBody(body.get());
        // Taken before the pointer is moved into the list. The body itself stays where it is on
        // the heap, so the reference remains valid as the list grows.
        btRigidBody& ref = *body;
        bodies.push_back(&ref);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(body));
        return ref;
    }

    // `defaultSleeping`: the library's own sleeping thresholds instead of the engine's.
    explicit RawWorld(const Scenario& s, bool defaultSleeping = false)
        : scenario(s), defaultSleeping(defaultSleeping) {
        world.setGravity({0.f, -9.81f, 0.f});
        world.getSolverInfo().m_numIterations = 10;
        // Half extents of 50, 0.5 and 50 centred at y = -0.5 put the surface at y = 0, the same as
        // the engine's ground of 100 by 1 by 100.
        auto groundShape = std::make_unique<btBoxShape>(btVector3(50.f, 0.5f, 50.f));
        auto ground = std::make_unique<btCollisionObject>();
        ground->setCollisionShape(groundShape.get());
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0.f, -0.5f, 0.f}));
        ground->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground->forceActivationState(ISLAND_SLEEPING);
        ground->setFriction(0.6f);
        world.addCollisionObject(ground.get());
        shapes.push_back(std::move(groundShape));
        objects.push_back(std::move(ground));

        const auto limbs = Mannequin();
        for (int r = 0; r < kRagdolls; ++r) {
            std::vector<btRigidBody*> limbBodies;
            for (const LimbSpec& limb : limbs) {
                const vec3 bone = s.ragdollRoots[r] + limb.position;
                // A body's origin is its centre of mass, so the recipe's centre is added here,
                // while the bone's own position goes to Join as the pivot. The upper leg's bone is
                // at 0.9 above the root and its body at 0.7.
                const btTransform pose(btQuaternion::getIdentity(), Bt(bone + limb.recipe.center));
                btRigidBody& body = AddBody(ShapeOf(limb.recipe), limb.recipe.mass, pose);
                limbBodies.push_back(&body);
                // The root limb has nothing to hang from. It is already in limbBodies at this
                // point, so its children can find it.
                if (limb.parent < 0) continue;
                btRigidBody& parent = *limbBodies[static_cast<size_t>(limb.parent)];
                Join(limb.recipe, body, parent, bone);
            }
            for (btRigidBody* body : limbBodies) body->setLinearVelocity(Bt(s.ragdollPushes[r]));
        }
        for (const vec3& at : s.boxes) {
            auto box = std::make_unique<btBoxShape>(btVector3(kBoxHalf, kBoxHalf, kBoxHalf));
            AddBody(std::move(box), 1.f, btTransform(btQuaternion::getIdentity(), Bt(at)));
        }
    }

    // Builds one joint frame in world space at the pivot and expresses it in the local space of
    // each body. Both frames coincide in the pose the bodies have now, so the joint starts without
    // any error to correct. The bodies must therefore be in their start pose before this call.
    void Join(const RagdollBone& recipe, btRigidBody& own, btRigidBody& parent, const vec3& pivot) {
        const bool hinge = recipe.joint == RagdollBone::JointKind::Hinge;
        const quat basis = hinge ? HingeFrame(recipe.axis) : CharacterFrame(recipe.axis, recipe.swingAxis);
        const btTransform frame(Bt(basis), Bt(pivot));
        btTransform ownFrame = own.getWorldTransform().inverse() * frame;
        const btTransform parentFrame = parent.getWorldTransform().inverse() * frame;
        const float low = glm::radians(recipe.lowTwistLimit);
        const float high = glm::radians(recipe.highTwistLimit);
        std::unique_ptr<btTypedConstraint> constraint;
        if (hinge) {
            auto h = std::make_unique<btHingeConstraint>(own, parent, ownFrame, parentFrame, false);
            h->setLimit(low, high);
            constraint = std::move(h);
        } else {
            // The cone-twist constraint allows the same twist to either side of its zero, while
            // the recipe has separate low and high limits. Turning the own frame by the middle of
            // the range and passing half its width covers both. Limits of -20 and 70 degrees would
            // give a turn of -25 degrees and a span of 45 degrees either way.
            ownFrame = ownFrame * btTransform(btQuaternion(btVector3(1, 0, 0), -(low + high) * 0.5f));
            auto cone = std::make_unique<btConeTwistConstraint>(own, parent, ownFrame, parentFrame);
            cone->setLimit(glm::radians(recipe.swing1Limit), glm::radians(recipe.swing2Limit),
                           (high - low) * 0.5f);
            constraint = std::move(cone);
        }
        // The second argument turns off collisions between the two joined bodies; otherwise limbs
        // that meet at a joint could push against the constraint that holds them together.
        world.addConstraint(constraint.get(), true);
        constraints.push_back(std::move(constraint));
    }

    void Step(bool queries = true) {
        // The time passed equals the fixed step and one substep is allowed, so each call runs
        // exactly one simulation step with nothing left over.
        world.stepSimulation(kStep, 1, kStep);
        if (!queries) return;
        for (const auto& [origin, direction] : scenario.rays) {
            const btVector3 from = Bt(origin);
            // The direction has unit length, so this end point gives the same reach of 20 as the
            // engine's Raycast.
            const btVector3 to = Bt(origin + direction * 20.f);
            btCollisionWorld::ClosestRayResultCallback ray(from, to);
            world.rayTest(from, to, ray);
            hits += ray.hasHit();
        }
        btSphereShape sphere(0.5f);
        for (const vec3& center : scenario.overlaps) {
            // The probe is never added to the world; contactTest takes it from outside, so it
            // cannot disturb the simulation. The radius of 0.5 is the one that QueryRunner uses.
            btCollisionObject probe;
            probe.setCollisionShape(&sphere);
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
            OverlapCollector collector;
            collector.probe = &probe;
            world.contactTest(&probe, collector);
            hits += collector.found.size();
        }
    }
    // isActive stays true for a body that has slowed down and is only waiting to fall asleep, so
    // such a body still counts.
    int Awake() const {
        int awake = 0;
        for (const auto* b : bodies) awake += b->isActive();
        return awake;
    }
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Steps both worlds `count` times, alternately, adding each one's time.
struct SideBySide {
    // Both totals are in seconds and, like steps, add up over repeated calls to Run, so one
    // instance can gather several drops.
    double ours = 0, raw = 0;
    long steps = 0;
    // Taking turns step by step spreads a change in the machine's speed over both sides. The
    // queries flag reaches only the raw world; the engine's world runs its queries as long as its
    // QueryRunner is enabled, so the caller has to make the two agree.
    void Run(EngineWorld& engineWorld, RawWorld& rawWorld, int count, bool queries) {
        for (int i = 0; i < count; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            engineWorld.Step();
            const auto t1 = std::chrono::steady_clock::now();
            rawWorld.Step(queries);
            const auto t2 = std::chrono::steady_clock::now();
            ours += Seconds(t1 - t0);
            raw += Seconds(t2 - t1);
            ++steps;
        }
    }
};

void BM_PhysicsStepAgainstBullet(benchmark::State& state) {
    SideBySide timed;
    // The awake counts describe the end of the last drop only, while the hits are summed over all
    // drops and divided by the steps at the end.
    int awakeOurs = 0, awakeRaw = 0;
    size_t hitsOurs = 0, hitsRaw = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        // Both worlds keep a reference to the scenario, so it is declared before them. Every
        // iteration takes the next seed and thus a different drop.
        const Scenario scenario(seed++);
        auto engineWorld = std::make_unique<EngineWorld>(scenario);
        auto rawWorld = std::make_unique<RawWorld>(scenario);
        timed.Run(*engineWorld, *rawWorld, kStepsPerDrop, true);
        awakeOurs = engineWorld->Awake();
        awakeRaw = rawWorld->Awake();
        hitsOurs += engineWorld->queries->hits;
        hitsRaw += rawWorld->hits;
        rawWorld.reset();
        engineWorld.reset();
    }
    const long steps = timed.steps;
    // The counters come from the times gathered in SideBySide, which leave out the building of the
    // worlds. The benchmark's own time per iteration includes it.
    state.counters["ours_ms_per_step"] = timed.ours * 1e3 / steps;
    state.counters["bullet_ms_per_step"] = timed.raw * 1e3 / steps;
    state.counters["ratio"] = timed.ours / timed.raw;
    state.counters["awake_ours"] = awakeOurs;
    state.counters["awake_bullet"] = awakeRaw;
    // The same queries find about the same things in both worlds.
    state.counters["hits_per_step_ours"] = static_cast<double>(hitsOurs) / steps;
    state.counters["hits_per_step_bullet"] = static_cast<double>(hitsRaw) / steps;
}

void BM_RestingWorldAgainstBullet(benchmark::State& state) {
    SideBySide timed;
    int awakeOurs = 0, awakeRaw = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        const Scenario scenario(seed++);
        auto engineWorld = std::make_unique<EngineWorld>(scenario);
        // The raw world is stepped without queries here, so the engine's must be off as well;
        // otherwise the ratio would compare a step with 240 queries to one with none.
        engineWorld->queries->SetEnabled(false);
        auto rawWorld = std::make_unique<RawWorld>(scenario, true);
        // These steps are not timed. A smoke run makes only 10 of them, 0.2 s in which a box falls
        // about 0.2 m, so its figures are for a world still in motion and not for one at rest.
        for (int i = 0; i < (bench::SmokeRun() ? 10 : kSettleSteps); ++i) {
            engineWorld->Step();
            rawWorld->Step(false);
        }
        timed.Run(*engineWorld, *rawWorld, bench::SmokeRun() ? 10 : kRestSteps, false);
        // Tells whether the world really came to rest: bodies still awake here mean that the timed
        // steps included simulating them.
        awakeOurs = engineWorld->Awake();
        awakeRaw = rawWorld->Awake();
    }
    state.counters["ours_us_per_step"] = timed.ours * 1e6 / timed.steps;
    state.counters["bullet_us_per_step"] = timed.raw * 1e6 / timed.steps;
    state.counters["ratio"] = timed.ours / timed.raw;
    state.counters["awake_ours"] = awakeOurs;
    state.counters["awake_bullet"] = awakeRaw;
}

}  // namespace

// The unit applies to the benchmark's own time column only. The counters are scaled by hand, to
// microseconds in this benchmark and to milliseconds in the next.
BENCHMARK(BM_RestingWorldAgainstBullet)->Iterations(bench::Iterations(3))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStepAgainstBullet)->Iterations(bench::Iterations(6))->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
