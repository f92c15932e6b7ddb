/*
 * Loads the humanoid rig prefab from the game's content and tests it as authored, as driven by the
 * player and enemy controllers, and as a ragdoll once physics takes over. The fixture loads the
 * prefab for each test; a test then either reads the prefab's own objects or spawns a copy with a
 * controller into the test scene. The table of limb paths ties the structure test to the ragdoll
 * test. The ragdoll tests share one order: create the physics world, lay the ground, spawn the
 * rig, disable the animator, and only then simulate the bodies.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "support/TestRuntime.h"

using engine::Animator;
using engine::Transform;

namespace {

// Counts the footstep events the walk and run clips send to the character.
class StepCounter : public engine::Component {
  public:
    // Set back to zero by the test once a state has settled, so steps taken during the change from
    // the previous state do not count.
    int steps = 0;
    // Any name other than OnStep returns false and leaves the count as it was.
    bool OnAnimationEvent(std::string_view method, std::string_view) override {
        if (method != "OnStep") return false;
        ++steps;
        return true;
    }
};

const char* kRig = "prefabs/characters/Humanoid";

// Every limb of the rig, by its path below the rig's root, with the limb it hangs from.
struct Limb {
    // Starts at the pelvis and names every bone on the way, because it is looked up from the rig's
    // root.
    const char* path;
    const char* parent;  // "" for the pelvis
};
// The ragdoll test expects exactly as many bodies as there are rows here, and matches saved
// offsets to rows by index. A limb added to the prefab with a body needs its row too.
const std::vector<Limb> kLimbs = {
    {"Pelvis", ""},
    {"Pelvis/Spine", "Pelvis"},
    {"Pelvis/Spine/Chest", "Pelvis/Spine"},
    {"Pelvis/Spine/Chest/Head", "Pelvis/Spine/Chest"},
    {"Pelvis/Spine/Chest/LeftUpperArm", "Pelvis/Spine/Chest"},
    {"Pelvis/Spine/Chest/LeftUpperArm/LeftLowerArm", "Pelvis/Spine/Chest/LeftUpperArm"},
    {"Pelvis/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand", "Pelvis/Spine/Chest/LeftUpperArm/LeftLowerArm"},
    {"Pelvis/Spine/Chest/RightUpperArm", "Pelvis/Spine/Chest"},
    {"Pelvis/Spine/Chest/RightUpperArm/RightLowerArm", "Pelvis/Spine/Chest/RightUpperArm"},
    {"Pelvis/Spine/Chest/RightUpperArm/RightLowerArm/RightHand",
     "Pelvis/Spine/Chest/RightUpperArm/RightLowerArm"},
    {"Pelvis/LeftUpperLeg", "Pelvis"},
    {"Pelvis/LeftUpperLeg/LeftLowerLeg", "Pelvis/LeftUpperLeg"},
    {"Pelvis/LeftUpperLeg/LeftLowerLeg/LeftFoot", "Pelvis/LeftUpperLeg/LeftLowerLeg"},
    {"Pelvis/RightUpperLeg", "Pelvis"},
    {"Pelvis/RightUpperLeg/RightLowerLeg", "Pelvis/RightUpperLeg"},
    {"Pelvis/RightUpperLeg/RightLowerLeg/RightFoot", "Pelvis/RightUpperLeg/RightLowerLeg"},
};

// The test framework builds a new fixture for each test, so no pose, scene or physics state
// carries over from one to the next.
class CharacterRig : public testing::Test {
  protected:
    // The component types are registered before the load because the prefab is made of them. A
    // fatal failure here keeps the test body from running, so tests can use the prefab's root
    // without checking it.
    void SetUp() override {
        engine::RegisterAnimationTypes(t_.runtime.Types());
        engine::RegisterRenderTypes(t_.runtime.Types());
        engine::RegisterPhysicsTypes(t_.runtime.Types());
        engine::ContentErrors errors;
        prefab_ = t_.runtime.Content().LoadPrefab(kRig, errors);
        ASSERT_TRUE(prefab_) << engine::FormatErrors(errors);
    }

    // Puts a copy of the prefab into the fixture's scene and hands its animator the named
    // controller. A failed load is reported with EXPECT, since the fatal ASSERT macros cannot be
    // used in a function that returns a value.
    engine::GameObject& Spawn(const std::string& controller, engine::vec3 position = engine::vec3(0.f)) {
        engine::InstantiateOptions options;
        options.scene = &t_.scene;
        options.position = position;
        engine::GameObject& rig = t_.runtime.Instantiate(*prefab_.Root(), options);
        engine::ContentErrors errors;
        auto asset = t_.runtime.Content().LoadAsset<engine::AnimatorController>(controller, errors);
        EXPECT_TRUE(asset) << engine::FormatErrors(errors);
        rig.GetComponent<Animator>()->SetController(
            engine::Asset<engine::AnimatorController>(controller, asset));
        return rig;
    }

    // A missing path fails the test with that path in the message, then yields the rig's root so
    // the caller still has a valid reference to go on with.
    static Transform& Find(engine::GameObject& rig, const std::string& path) {
        Transform* t = rig.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? *t : rig.transform();
    }

    testing_support::TestRuntime t_;
    engine::Prefab prefab_;
};

// Reads the prefab itself rather than a spawned copy and steps no frames, so it sees the values as
// they were authored.
TEST_F(CharacterRig, EveryLimbIsAnAnimatedBodyWithAMeshJoinedToItsParent) {
    engine::GameObject& rig = *prefab_.Root();
    for (const auto& limb : kLimbs) {
        engine::GameObject& bone = Find(rig, limb.path).gameObject();
        auto* body = bone.GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << limb.path;
        // While the animator poses the rig, its limbs are kinematic and collide with nothing; the
        // ragdoll test checks that switching to simulation ends the kinematic state.
        EXPECT_TRUE(body->IsKinematic()) << limb.path;
        EXPECT_FALSE(body->DetectCollisions()) << limb.path;
        EXPECT_NE(bone.GetComponent<engine::Collider>(), nullptr) << limb.path;
        Transform* mesh = bone.transform().Find("Mesh");
        ASSERT_NE(mesh, nullptr) << limb.path;
        EXPECT_NE(mesh->gameObject().GetComponent<engine::MeshRenderer>(), nullptr) << limb.path;
        auto* joint = bone.GetComponent<engine::Joint>();
        // The pelvis is the root of the joint chain: it must have no joint, and the checks of the
        // connected body do not apply to it.
        if (std::string(limb.parent).empty()) {
            EXPECT_EQ(joint, nullptr);
            continue;
        }
        ASSERT_NE(joint, nullptr) << limb.path;
        // Compares against the body found at the parent's path, so a joint attached to some other
        // limb of the rig fails as well.
        EXPECT_EQ(joint->ConnectedBody().Get(),
                  Find(rig, limb.parent).gameObject().GetComponent<engine::Rigidbody>())
            << limb.path;
    }
    EXPECT_NE(rig.GetComponent<engine::Ragdoll>(), nullptr);
}

TEST_F(CharacterRig, HasItsAttachmentPoints) {
    engine::GameObject& rig = *prefab_.Root();
    const engine::vec3 hand =
        Find(rig, "Pelvis/Spine/Chest/RightUpperArm/RightLowerArm/RightHand").Position();
    // Each point has a range of allowed heights. The hold point must stay first, because the
    // distance check after the loop refers to it by index.
    const struct {
        const char* path;
        float minHeight, maxHeight;
    } points[] = {
        {"Pelvis/Spine/Chest/RightUpperArm/RightLowerArm/RightHand/HoldPoint", 0.6f, 1.f},
        {"Pelvis/Spine/Chest/AimTarget", 1.2f, 1.5f},
        {"GroundProbe", 0.f, 0.1f},
    };
    for (const auto& p : points) {
        const float y = Find(rig, p.path).Position().y;
        EXPECT_GE(y, p.minHeight) << p.path;
        EXPECT_LE(y, p.maxHeight) << p.path;
    }
    EXPECT_LT(glm::length(Find(rig, points[0].path).Position() - hand), 0.15f);
}

TEST_F(CharacterRig, EveryClipOfItsControllersFindsItsLimbs) {
    for (const char* controller : {"animations/Player", "animations/Enemy"}) {
        engine::GameObject& rig = Spawn(controller);
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the bindings that found no limb.
        EXPECT_EQ(rig.GetComponent<Animator>()->MissingBindings(), std::vector<std::string>{}) << controller;
    }
}

// One set of controller inputs and the state they must lead to. The rows run in order on a single
// rig, so each one also tests the way out of the state before it.
struct PlayerMove {
    const char* what;
    float speed;
    bool warmUp;
    const char* state;
};

TEST_F(CharacterRig, ThePlayerRigAnimatesThroughItsClips) {
    engine::GameObject& rig = Spawn("animations/Player");
    auto& steps = rig.AddComponent<StepCounter>();
    auto& animator = *rig.GetComponent<Animator>();
    Transform& thigh = Find(rig, "Pelvis/LeftUpperLeg");
    Transform& hand = Find(rig, "Pelvis/Spine/Chest/RightUpperArm/RightLowerArm/RightHand");
    const std::vector<PlayerMove> moves = {
        {"standing", 0.f, false, "Idle"},       {"walking", 0.3f, false, "Walk"},
        {"running", 1.f, false, "Run"},         {"warming up", 0.f, true, "Warm Up"},
        {"standing again", 0.f, false, "Idle"},
    };
    for (const auto& move : moves) {
        animator.SetFloat("speed", move.speed);
        animator.SetBool("warm_up", move.warmUp);
        // Half a second for the transition to finish, at the 60 frames a second used here, so the
        // measurements below cover the new state alone.
        t_.Frames(30);
        ASSERT_EQ(animator.CurrentStateInfo().name, move.state) << move.what;
        steps.steps = 0;
        // Each start value lies beyond anything the rig can reach, so the first measured frame
        // replaces it.
        float lowest = 360.f, highest = -360.f, lowestHand = 10.f;
        for (int frame = 0; frame < 72; ++frame) {  // 1.2 s: at least one pass of every clip
            t_.Frame();
            // The angle in degrees between straight down and the thigh's direction, signed about
            // the right axis; an unrotated thigh gives 0. A swing from -20 to 25 spans 45, which
            // is over the 30 that counts as walking or running.
            const float swing = engine::SignedAngle(
                engine::Vec3::Down, thigh.LocalRotation() * engine::Vec3::Down, engine::Vec3::Right);
            lowest = std::min(lowest, swing);
            highest = std::max(highest, swing);
            lowestHand = std::min(lowestHand, hand.Position().y);
        }
        // Comparing with this flag tests both directions: walking and running must swing the thigh
        // and make footsteps, while idling and warming up must do neither.
        const bool moving = move.speed > 0.f;
        EXPECT_EQ(highest - lowest > 30.f, moving) << move.what << ": thigh swing " << highest - lowest;
        EXPECT_EQ(steps.steps > 0, moving) << move.what << ": footsteps";
        // Uses the lowest point over the whole window, so a single dip of the hand to 1.1 or below
        // during the warm-up fails the row.
        EXPECT_EQ(lowestHand > 1.1f, move.warmUp) << move.what << ": guard up, hand down to " << lowestHand;
    }
}

TEST_F(CharacterRig, TheEnemyRigCrouchesStandsAndWalks) {
    engine::GameObject& rig = Spawn("animations/Enemy");
    auto& animator = *rig.GetComponent<Animator>();
    Transform& pelvis = Find(rig, "Pelvis");
    // All three flags are written for every row, so a row states the complete input and nothing is
    // left set from the one before.
    struct Step {
        bool crouch, standup, walk;
        int frames;
        const char* state;
        float minPelvis, maxPelvis;
    };
    // The frame counts add up along the table. The second row looks 15 frames into the crouch,
    // while the pelvis may still be anywhere from 0.5 to 1; the third keeps the same inputs for 30
    // more frames and expects it fully down, at 0.65 or less.
    const std::vector<Step> steps = {
        {false, false, false, 10, "Idle", 0.9f, 1.f},
        {true, false, false, 15, "Stand To Crouch", 0.5f, 1.f},
        {true, false, false, 30, "Crouch Idle", 0.5f, 0.65f},
        {false, true, false, 30, "Stand", 0.9f, 1.f},
        {false, false, true, 40, "Walk", 0.85f, 1.f},
        {false, false, false, 30, "Idle", 0.9f, 1.f},
    };
    for (const auto& step : steps) {
        animator.SetBool("crouch", step.crouch);
        animator.SetBool("standup", step.standup);
        animator.SetBool("walk", step.walk);
        t_.Frames(step.frames);
        EXPECT_EQ(animator.CurrentStateInfo().name, step.state);
        // The pelvis hangs directly from the rig's root, so its local height is its height above
        // that root.
        EXPECT_GE(pelvis.LocalPosition().y, step.minPelvis) << step.state;
        EXPECT_LE(pelvis.LocalPosition().y, step.maxPelvis) << step.state;
    }
}

TEST_F(CharacterRig, SwitchedToRagdollItFallsAsOneJoinedBody) {
    // Made with default settings, unlike the knock-out tests below, which load the game's own.
    engine::PhysicsWorld world;
    auto& ground = t_.Create("Ground");
    // The box is 1 thick, so with its centre at -0.5 its top face lies at height 0, where the rig
    // stands.
    ground.transform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<engine::BoxCollider>().SetSize({20.f, 1.f, 20.f});
    engine::GameObject& rig = Spawn("animations/Player");
    auto& animator = *rig.GetComponent<Animator>();
    animator.SetFloat("speed", 1.f);
    t_.Frames(40);
    std::vector<engine::vec3> offsets;  // each limb's place in its parent, as the animation left it
    for (const auto& limb : kLimbs) offsets.push_back(Find(rig, limb.path).LocalPosition());

    // The animator goes off before the bodies are simulated; left on, it would keep writing poses
    // to the limbs that physics is moving.
    animator.SetEnabled(false);
    auto& ragdoll = *rig.GetComponent<engine::Ragdoll>();
    ragdoll.SetSimulated(true);
    ragdoll.AddImpulse({0.f, 0.f, 1.5f});
    t_.Frames(240);

    EXPECT_EQ(static_cast<int>(ragdoll.Bodies().size()), static_cast<int>(kLimbs.size()));
    for (auto* body : ragdoll.Bodies()) EXPECT_FALSE(body->IsKinematic());
    // The upright rig carries its pelvis at about 0.9, so a head below 0.6 can only belong to a
    // body that has gone down.
    EXPECT_LT(Find(rig, "Pelvis/Spine/Chest/Head").Position().y, 0.6f) << "it fell over";
    for (size_t i = 0; i < kLimbs.size(); ++i) {
        Transform& bone = Find(rig, kLimbs[i].path);
        EXPECT_GT(bone.Position().y, -0.05f) << kLimbs[i].path << " sank into the ground";
        // The pelvis has no joint and is free to travel away from the rig's root, so its offset
        // says nothing about the body holding together.
        if (std::string(kLimbs[i].parent).empty()) continue;
        EXPECT_TRUE(bone.gameObject().GetComponent<engine::Joint>()->IsConnected()) << kLimbs[i].path;
        // The offset is measured in the parent limb's own space, so the fall and the turning of
        // the parent do not change it. More than 0.03 of difference means the limb has slid away
        // from its parent.
        EXPECT_LT(glm::length(bone.LocalPosition() - offsets[i]), 0.03f) << kLimbs[i].path << " came apart";
    }
}

// A knock-out: the rig goes limp with a push, on flat ground, with the game's own physics settings.
struct KnockOut {
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    engine::vec3 impulse;  // newton-seconds on every limb
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const KnockOut& c, std::ostream* os) {
    *os << c.name;
}

class RestingBody : public CharacterRig, public testing::WithParamInterface<KnockOut> {
  protected:
    // Expects the caller to have made the physics world already. The rig runs for 30 frames first,
    // so the body goes limp in mid-stride and not from the authored pose.
    engine::Ragdoll& KnockedOut() {
        auto& ground = t_.Create("Ground");
        ground.transform().SetPosition({0.f, -0.5f, 0.f});
        ground.AddComponent<engine::BoxCollider>().SetSize({40.f, 1.f, 40.f});
        engine::GameObject& rig = Spawn("animations/Player");
        rig.GetComponent<Animator>()->SetFloat("speed", 1.f);
        t_.Frames(30);
        rig.GetComponent<Animator>()->SetEnabled(false);
        auto& ragdoll = *rig.GetComponent<engine::Ragdoll>();
        ragdoll.SetSimulated(true);
        ragdoll.AddImpulse(GetParam().impulse);
        return ragdoll;
    }
    // One waking limb is enough for false; a ragdoll without bodies would count as asleep.
    static bool AllAsleep(const engine::Ragdoll& ragdoll) {
        for (const auto* body : ragdoll.Bodies())
            if (!body->IsSleeping()) return false;
        return true;
    }
    engine::PhysicsSettings GameSettings() {
        engine::ContentErrors errors;
        engine::PhysicsSettings settings = engine::PhysicsSettings::Load(t_.runtime.Content(), errors);
        EXPECT_TRUE(errors.empty()) << engine::FormatErrors(errors);
        return settings;
    }
};

TEST_P(RestingBody, IsAsleepWithinThreeSecondsAndWakesWhenStruck) {
    engine::PhysicsWorld world(GameSettings());
    engine::Ragdoll& ragdoll = KnockedOut();
    int frames = 0;
    // Stops at the first frame on which every limb sleeps, or after 180 frames, which is 3
    // seconds. The assertion after the loop tells the two endings apart.
    while (!AllAsleep(ragdoll) && frames < 180) {
        t_.Frame();
        ++frames;
    }
    ASSERT_TRUE(AllAsleep(ragdoll)) << "still moving after 3 s";
    engine::Transform& pelvis = Find(ragdoll.gameObject(), "Pelvis");
    const engine::vec3 rest = pelvis.Position();
    t_.Frames(60);
    // The comparison is exact on purpose, with no tolerance: a resting body must hold its position
    // to the last bit for a full second.
    EXPECT_EQ(pelvis.Position(), rest) << "a sleeping body neither slides nor twitches";

    // Only one body is pushed, yet all of them must be awake two frames later, so waking has to
    // spread through the joints.
    ragdoll.Bodies().front()->AddForce({0.f, 0.f, 20.f}, engine::ForceMode::Impulse);
    t_.Frames(2);
    for (const auto* body : ragdoll.Bodies()) EXPECT_FALSE(body->IsSleeping()) << body->name();
    EXPECT_NE(pelvis.Position(), rest);
}

INSTANTIATE_TEST_SUITE_P(Pushes, RestingBody,
                         testing::Values(KnockOut{"Gentle", {0.f, 0.f, 0.5f}},
                                         KnockOut{"Punched", {0.f, 0.5f, 4.f}},
                                         KnockOut{"Kicked", {3.f, 2.f, 6.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterRig, ASleepingBodyWakesWhenSomethingFallsOnIt) {
    engine::ContentErrors errors;
    engine::PhysicsWorld world(engine::PhysicsSettings::Load(t_.runtime.Content(), errors));
    auto& ground = t_.Create("Ground");
    ground.transform().SetPosition({0.f, -0.5f, 0.f});
    ground.AddComponent<engine::BoxCollider>().SetSize({40.f, 1.f, 40.f});
    engine::GameObject& rig = Spawn("animations/Player");
    // No frame has run yet, so the rig drops from its authored pose, and without a push.
    rig.GetComponent<Animator>()->SetEnabled(false);
    auto& ragdoll = *rig.GetComponent<engine::Ragdoll>();
    ragdoll.SetSimulated(true);
    t_.Frames(240);
    // Fatal, because the crate proves nothing about waking unless every limb is asleep before it
    // falls.
    for (const auto* body : ragdoll.Bodies()) ASSERT_TRUE(body->IsSleeping()) << body->name();

    const engine::vec3 chest = Find(rig, "Pelvis/Spine/Chest").Position();
    auto& crate = t_.Create("Crate");
    // The chest's position is read after the body has settled, so the crate drops onto where it
    // lies. Its centre starts 1 above the chest and it is 0.4 tall, so its underside starts 0.8
    // above.
    crate.transform().SetPosition(chest + engine::vec3(0.f, 1.f, 0.f));
    crate.AddComponent<engine::Rigidbody>().SetMass(20.f);
    crate.AddComponent<engine::BoxCollider>().SetSize(engine::vec3(0.4f));
    t_.Frames(30);
    // One woken limb is enough here, unlike in the test that strikes the body directly.
    int awake = 0;
    for (const auto* body : ragdoll.Bodies()) awake += body->IsSleeping() ? 0 : 1;
    EXPECT_GT(awake, 0) << "the crate landed on a body that did not notice";
}

}  // namespace
