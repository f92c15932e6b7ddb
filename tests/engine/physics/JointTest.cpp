/*
 * Tests joints and the ragdolls built from them: that they hold together, stop at their limits and
 * pass between animated and simulated motion. The ragdoll scene builds a mannequin parent first,
 * because each limb is jointed to a rigidbody that must already exist, and then measures how far
 * the joints drift apart. Simpler scenes with a single bar or weight check the angle limits and
 * when a joint connects to its body. Components that run on each fixed step supply the steady
 * motion or torque.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "PhysicsFixture.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Ragdoll.h"

namespace physics_test {
namespace {

using engine::RagdollBone;
using engine::vec3;

// An eleven-limb mannequin: pelvis, chest, head, upper and lower arms, upper and lower legs.
class RagdollScene : public PhysicsFixture {
  protected:
    // Creates a bone below its parent and records it. Positions are in world space even though the
    // bone has a parent. Recording order matters: the pelvis is created first, and tests rely on
    // bones.front() being the pelvis.
    engine::GameObject& Bone(const std::string& name, vec3 position, engine::GameObject& parent) {
        engine::GameObject& bone = Object(name, position, &parent.transform());
        bones.push_back(&bone);
        return bone;
    }
    // Describes a capsule limb. The center is relative to the bone, and callers set it to half the
    // height along the limb, so the capsule starts at the bone's origin: a leg 0.4 m high has its
    // center at y = -0.2.
    static RagdollBone Limb(vec3 center, float radius, float height, engine::CapsuleDirection direction) {
        RagdollBone limb;
        limb.center = center;
        limb.radius = radius;
        limb.height = height;
        limb.direction = direction;
        return limb;
    }
    // Turns a limb description into a hinged one with limits in degrees. It works on its own copy,
    // so the arm or leg passed in keeps its settings.
    static RagdollBone Hinge(RagdollBone limb, vec3 axis, float low, float high) {
        limb.joint = RagdollBone::JointKind::Hinge;
        limb.axis = axis;
        limb.lowTwistLimit = low;
        limb.highTwistLimit = high;
        return limb;
    }

    // Builds the mannequin with its root at the given point and returns the ragdoll, still
    // animated until SetSimulated is called. Three trunk bones plus four limbs on each of two
    // sides make eleven bodies.
    engine::Ragdoll& Build(vec3 at) {
        using engine::CapsuleDirection;
        root = &Object("Mannequin", at);
        engine::GameObject& pelvis = Bone("Pelvis", at + vec3(0.f, 1.f, 0.f), *root);
        RagdollBone hips;
        hips.shape = RagdollBone::Shape::Box;
        hips.size = {0.3f, 0.2f, 0.2f};
        hips.mass = 3.f;
        // The pelvis has no parent body and so gets no joint, which is why eleven bodies are held
        // by ten joints.
        engine::Rigidbody& pelvisBody = engine::Ragdoll::AddBone(pelvis, hips, nullptr);

        engine::GameObject& chest = Bone("Chest", at + vec3(0.f, 1.2f, 0.f), pelvis);
        // Starts from a copy of the hips, so the chest is also a box with a mass of 3.
        RagdollBone torso = hips;
        torso.size = {0.32f, 0.3f, 0.2f};
        torso.center = {0.f, 0.15f, 0.f};
        torso.axis = {0.f, 1.f, 0.f};
        torso.swingAxis = {1.f, 0.f, 0.f};
        engine::Rigidbody& chestBody = engine::Ragdoll::AddBone(chest, torso, &pelvisBody);

        engine::GameObject& head = Bone("Head", at + vec3(0.f, 1.55f, 0.f), chest);
        RagdollBone skull;
        skull.shape = RagdollBone::Shape::Sphere;
        skull.radius = 0.1f;
        skull.center = {0.f, 0.1f, 0.f};
        skull.axis = {0.f, 1.f, 0.f};
        skull.swingAxis = {1.f, 0.f, 0.f};
        engine::Ragdoll::AddBone(head, skull, &chestBody);

        // Mirrors the limbs: side flips the x offsets, so -1 builds one half and 1 the other. Both
        // halves use the same bone names.
        for (float side : {-1.f, 1.f}) {
            engine::GameObject& upperArm = Bone("UpperArm", at + vec3(0.2f * side, 1.45f, 0.f), chest);
            RagdollBone arm = Limb({0.15f * side, 0.f, 0.f}, 0.05f, 0.3f, CapsuleDirection::X);
            // The twist axis runs outward along the arm, so it has to flip with the side.
            arm.axis = {side, 0.f, 0.f};
            engine::Rigidbody& upperBody = engine::Ragdoll::AddBone(upperArm, arm, &chestBody);
            engine::GameObject& forearm = Bone("Forearm", at + vec3(0.52f * side, 1.45f, 0.f), upperArm);
            engine::Ragdoll::AddBone(forearm, Hinge(arm, {0.f, 1.f, 0.f}, -120.f, 0.f), &upperBody);

            engine::GameObject& thigh = Bone("Thigh", at + vec3(0.1f * side, 0.9f, 0.f), pelvis);
            RagdollBone leg = Limb({0.f, -0.2f, 0.f}, 0.07f, 0.4f, CapsuleDirection::Y);
            leg.axis = {0.f, -1.f, 0.f};
            leg.swingAxis = {1.f, 0.f, 0.f};
            leg.mass = 2.f;
            engine::Rigidbody& thighBody = engine::Ragdoll::AddBone(thigh, leg, &pelvisBody);
            engine::GameObject& shin = Bone("Shin", at + vec3(0.1f * side, 0.48f, 0.f), thigh);
            // A positive turn about +x swings the lower leg towards -z, behind the mannequin, so
            // the range 0 to 120 lets the knee fold backward but not forward.
            engine::Ragdoll::AddBone(shin, Hinge(leg, {1.f, 0.f, 0.f}, 0.f, 120.f), &thighBody);
        }
        // Added last, when the whole hierarchy of bodies is already in place below the root.
        return root->AddComponent<engine::Ragdoll>();
    }

    // Largest distance between where a joint's two bodies hold its anchor.
    float WorstJointGap() const {
        float worst = 0.f;
        for (const engine::GameObject* bone : bones) {
            // Looks up the base type, so character joints and hinges are both measured.
            const auto* joint = bone->GetComponent<engine::Joint>();
            // Passes over the pelvis, which has no joint.
            if (!joint) continue;
            const vec3 own = joint->WorldAnchor();
            // The connected anchor is local to the other body, so it is taken to world space
            // through that body's transform before the two points are compared.
            const vec3 connected =
                joint->ConnectedBody()->transform().TransformPoint(joint->ConnectedAnchor());
            worst = std::max(worst, glm::length(own - connected));
        }
        return worst;
    }

    // Set by Build and null before that. The root carries no body and is not in the bones list.
    engine::GameObject* root = nullptr;
    std::vector<engine::GameObject*> bones;
};

TEST_F(RagdollScene, AnElevenBodyRagdollStaysJoinedAndSettles) {
    Ground();
    engine::Ragdoll& ragdoll = Build({0.f, 0.5f, 0.f});
    ragdoll.SetSimulated(true);
    // Gives the joints time to connect before they are counted.
    Run(0.1f);
    ASSERT_EQ(ragdoll.Bodies().size(), 11u);
    EXPECT_EQ(world_.ConnectedJointCount(), 10);
    // A shove along z, so that the mannequin is disturbed and must topple before it settles.
    ragdoll.AddImpulse({0.f, 0.f, 1.5f});
    Run(6.f);
    EXPECT_LT(WorstJointGap(), 0.05f);
    for (const engine::Rigidbody* body : ragdoll.Bodies()) {
        // After six seconds the limbs must be nearly still; a jittering joint would keep them
        // moving.
        EXPECT_LT(glm::length(body->Velocity()), 0.1f) << body->name();
        EXPECT_GT(body->transform().Position().y, -0.05f) << body->name();
        // The pelvis started at 0.5 + 1.0 = 1.5 m, so staying below 0.6 m shows that the mannequin
        // has collapsed and is not still standing.
        EXPECT_LT(body->transform().Position().y, 0.6f) << body->name();
    }
}

// SetSimulated is never called here, so the limbs must remain kinematic with contacts off: the
// feet and trunk neither fall nor collide with the ground.
TEST_F(RagdollScene, AnimatedLimbsFollowTheirTransformsAndTouchNothing) {
    Ground();
    engine::Ragdoll& ragdoll = Build({0.f, 0.f, 0.f});
    Run(0.5f);
    for (const engine::Rigidbody* body : ragdoll.Bodies()) {
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_FALSE(body->DetectCollisions());
    }
    EXPECT_NEAR(bones.front()->transform().Position().y, 1.f, 1e-5f);
    // Queries still find the limbs where their bones now stand.
    root->transform().SetPosition({0.f, 0.f, 4.f});
    // No step runs after the move, so the new poses have to be handed to the physics world
    // explicitly before the ray is cast.
    engine::Physics::SyncTransforms();
    const auto hit = engine::Physics::Raycast({0.f, 3.f, 4.f}, {0.f, -1.f, 0.f});
    ASSERT_TRUE(hit);
    // The ray comes straight down over the mannequin. The head's top is at 1.55 + 0.1 + 0.1 = 1.75
    // m, the highest point, so it is struck first although contacts are off.
    EXPECT_EQ(hit->collider->name(), "Head");
    EXPECT_EQ(world_.ContactPairCount(), 0);
}

// Moves its object purely through the transform and sets no body velocity, so any speed the limbs
// have later must have been derived from that motion.
class Carry : public engine::Component {
  public:
    vec3 velocity{0.f};
    void FixedUpdate() override { transform().Translate(velocity * engine::Time::FixedDeltaTime(), true); }
};

TEST_F(RagdollScene, SwitchedToSimulationTheLimbsKeepTheirAnimatedMotionAndFall) {
    Ground();
    engine::Ragdoll& ragdoll = Build({0.f, 0.f, 0.f});
    auto& carry = root->AddComponent<Carry>();
    carry.velocity = {0.f, 0.f, 3.f};
    Run(0.5f);
    // Stops the carrying before the switch; otherwise it would go on moving the root while the
    // limbs are simulated.
    carry.SetEnabled(false);
    ragdoll.SetSimulated(true);
    for (const engine::Rigidbody* body : ragdoll.Bodies()) {
        EXPECT_FALSE(body->IsKinematic());
        // Read before another step runs, so this is the velocity handed over at the switch: the 3
        // m/s at which the root was carried.
        EXPECT_NEAR(body->Velocity().z, 3.f, 0.05f) << body->name();
    }
    Run(3.f);
    EXPECT_LT(bones.front()->transform().Position().y, 0.4f);
    EXPECT_LT(WorstJointGap(), 0.05f);
}

// Works on the freshly built pose, with no step in between. Both lower legs are named "Shin", so
// the second check tells the kind of limb but not the side.
TEST_F(RagdollScene, ClosestBodyIsTheLimbNearestAPoint) {
    engine::Ragdoll& ragdoll = Build({0.f, 0.f, 0.f});
    EXPECT_EQ(ragdoll.ClosestBody({0.f, 2.f, 0.f})->name(), "Head");
    EXPECT_EQ(ragdoll.ClosestBody({0.1f, 0.f, 0.f})->name(), "Shin");
}

// Turns its body about a world axis with a steady torque.
class Twister : public engine::Component {
  public:
    vec3 torque{0.f};
    // Applied again on each fixed step, so the body is still pressed against its limit when the
    // angle is measured.
    void FixedUpdate() override { GetComponent<engine::Rigidbody>()->AddTorque(torque); }
};

// One limit to run into. The sign of the torque picks the end of the range: 5 drives towards the
// upper limit and -5 towards the lower.
struct LimitCase {
    const char* name;
    bool hinge;
    float torque;    // about the joint's axis
    float expected;  // degrees where the body comes to rest
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.name;
}

class JointLimits : public PhysicsFixture, public testing::WithParamInterface<LimitCase> {};

// The range from -20 to 70 is lopsided on purpose of the check: with the sign reversed the bar
// would stop at 20 or -70, far outside the 3 degree tolerance. No connected body is set, so the
// limits hold the bar against the world.
TEST_P(JointLimits, StopTheBodyAtTheAuthoredAngle) {
    const LimitCase& c = GetParam();
    engine::GameObject& bar = Object("Bar", {0.f, 5.f, 0.f});
    auto& body = bar.AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    // Damps the swing so that the bar has come to rest against the limit when the run ends.
    body.SetAngularDrag(2.f);
    bar.AddComponent<engine::BoxCollider>().SetSize({0.2f, 1.f, 0.2f});
    vec3 axis;
    if (c.hinge) {
        auto& hinge = bar.AddComponent<engine::HingeJoint>();
        hinge.SetAxis({1.f, 0.f, 0.f});
        hinge.SetUseLimits(true);
        hinge.SetLimits({-20.f, 70.f});
        axis = {1.f, 0.f, 0.f};
    } else {
        auto& joint = bar.AddComponent<engine::CharacterJoint>();
        joint.SetAxis({0.f, 1.f, 0.f});
        joint.SetLowTwistLimit(-20.f);
        joint.SetHighTwistLimit(70.f);
        axis = {0.f, 1.f, 0.f};
    }
    bar.AddComponent<Twister>().torque = axis * c.torque;
    Run(4.f);
    // The probe must be perpendicular to the joint axis, since a direction along the axis does not
    // move as the bar turns. For the hinge about x, Up at 70 degrees is about (0, 0.34, 0.94), and
    // atan2(0.94, 0.34) gives 70 back.
    const vec3 probe = c.hinge ? bar.transform().Up() : bar.transform().Forward();
    // Angle of the probe axis about the joint axis, counted the right-handed way.
    const float angle =
        c.hinge ? glm::degrees(std::atan2(probe.z, probe.y)) : glm::degrees(std::atan2(probe.x, probe.z));
    EXPECT_NEAR(angle, c.expected, 3.f);
    // The bar turns about its own centre, so its position must not drift.
    EXPECT_NEAR(bar.transform().Position().y, 5.f, 0.01f);
    if (c.hinge) {
        // The hinge's own reading has to agree in sign and size with the angle taken from the
        // transform.
        EXPECT_NEAR(bar.GetComponent<engine::HingeJoint>()->Angle(), c.expected, 3.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, JointLimits,
                         testing::Values(LimitCase{"HingeHigh", true, 5.f, 70.f},
                                         LimitCase{"HingeLow", true, -5.f, -20.f},
                                         LimitCase{"TwistHigh", false, 5.f, 70.f},
                                         LimitCase{"TwistLow", false, -5.f, -20.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, AJointWaitsForItsConnectedBody) {
    engine::GameObject& anchor = Object("Anchor", {0.f, 5.f, 0.f});
    // The connected body belongs to an inactive object, so the joint has nothing to hold on to yet
    // and must wait without failing.
    anchor.SetActive(false);
    auto& anchorBody = anchor.AddComponent<engine::Rigidbody>();
    anchorBody.SetIsKinematic(true);
    engine::GameObject& weight = DynamicBox("Weight", {0.f, 4.f, 0.f}, vec3(0.3f));
    auto& joint = weight.AddComponent<engine::CharacterJoint>();
    // One metre above the weight's centre at y = 4, which is exactly where the anchor body stands.
    joint.SetAnchor({0.f, 1.f, 0.f});
    joint.SetConnectedBody(&anchorBody);
    Step();
    EXPECT_FALSE(joint.IsConnected());
    anchor.SetActive(true);
    // The weight fell during the step without a joint, so it is put back to let both anchors
    // coincide when the joint connects.
    weight.transform().SetPosition({0.f, 4.f, 0.f});
    Run(1.f);
    EXPECT_TRUE(joint.IsConnected());
    // Without the joint, one second of free fall would have taken the weight about 4.9 m down.
    EXPECT_NEAR(weight.transform().Position().y, 4.f, 0.02f);
}

// Handing a connected joint another body lets go of the first: the weight, moved beside the second
// anchor, stays there instead of being pulled back to the first.
TEST_F(PhysicsFixture, AJointGivenAnotherBodyHoldsToTheNewOne) {
    // Makes a kinematic body with no collider, a fixed point that can carry a load without being
    // pulled down.
    auto anchorAt = [&](const std::string& name, vec3 position) -> engine::Rigidbody& {
        auto& body = Object(name, position).AddComponent<engine::Rigidbody>();
        body.SetIsKinematic(true);
        return body;
    };
    engine::Rigidbody& first = anchorAt("First", {0.f, 5.f, 0.f});
    engine::Rigidbody& second = anchorAt("Second", {3.f, 5.f, 0.f});
    engine::GameObject& weight = DynamicBox("Weight", {0.f, 4.f, 0.f}, vec3(0.3f));
    auto& joint = weight.AddComponent<engine::CharacterJoint>();
    joint.SetAnchor({0.f, 1.f, 0.f});
    joint.SetConnectedBody(&first);
    Run(0.5f);
    ASSERT_TRUE(joint.IsConnected());
    // Moved before the new body is handed over, so that the weight already hangs one metre below
    // the second anchor when the joint takes hold.
    weight.transform().SetPosition({3.f, 4.f, 0.f});
    joint.SetConnectedBody(&second);
    Run(1.f);
    EXPECT_TRUE(joint.IsConnected());
    // A joint still tied to the first body would drag the weight back towards x = 0.
    EXPECT_NEAR(weight.transform().Position().x, 3.f, 0.05f);
    EXPECT_NEAR(weight.transform().Position().y, 4.f, 0.05f);
}

}  // namespace
}  // namespace physics_test
