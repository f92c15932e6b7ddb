/*
 * Checks a character's body on a small scene with real physics: which bones count as body parts,
 * how the ragdoll switch trades the main body for the limbs, how a hit spreads over the limbs,
 * what death does to the material, how a collider leads back to its character, and how the capsule
 * changes height. The CharacterBody fixture fills and binds the settings in its constructor. A
 * test then calls Build, which makes the character and fills the pointers that the accessors read,
 * so Build has to come first. The parameterized fixtures derive from it and add only their case.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/async/TweenRunner.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/ColliderController.h"
#include "game/player/PlayerController.h"
#include "game/shared/Settings.h"
#include "support/TestRuntime.h"

namespace {

using engine::vec3;

// The shared body of the characters, with its protected hit and material steps in reach.
class BodyUnderTest : public game::PlayerController {
  public:
    using PlayerController::EnableRagdollAndDoImpact;
    using PlayerController::InstantiatedMaterial;
};

// One bone of the test model. The position is local to the visuals, and a limb with hasCollider
// false gets a renderer but neither a rigidbody nor a box.
struct Limb {
    std::string name;
    vec3 position;
    bool hasCollider = true;
};

// A character built as the prefabs build one: a main body on the root, the capsule child, and a
// visual model whose limbs are unit-mass half-metre boxes one metre apart (so hits and impulses are easy to
// read), each drawn with the one shared body material. Gravity is off; the physics is real.
struct CharacterBody : testing::Test {
    testing_support::TestRuntime t;
    engine::TweenRunner tweens{t.runtime};
    engine::PhysicsWorld physics;
    game::Settings settings;
    engine::Container container{nullptr, &t.scene, "Character"};
    std::shared_ptr<engine::Material> shared = std::make_shared<engine::Material>();

    CharacterBody() {
        physics.SetGravity(vec3(0.f));
        settings.coverColliderHeightMultiplier = 0.5f;
        settings.crouchColliderHeightMultiplier = 0.25f;
        settings.playerDieRecolorDuration = 0.2f;
        settings.enemyDeadColor = {0.3f, 0.3f, 0.35f, 1.f};
        shared->SetMainColor({1.f, 0.5f, 0.f, 1.f});
        shared->SetColor(engine::Material::kEmissionColor, {0.4f, 0.2f, 0.f, 1.f});
        container.BindInstance(settings);
        t.Frame();  // the runtime's first frame has no time to step physics with
    }

    // Makes the hierarchy from the root down, then binds the main body, the capsule controller and
    // the animator, and injects the body component last, when these dependencies can be resolved.
    // The frame at the end runs once with everything in place before a test touches the body.
    BodyUnderTest& Build(const std::vector<Limb>& limbs) {
        engine::GameObject& root = t.Create("Character");
        mainBody = &root.AddComponent<engine::Rigidbody>();
        capsuleObject = &t.Create("Capsule", &root.transform());
        // The vertical 2 is the authored height that the capsule cases scale from and return to.
        capsuleObject->transform().SetLocalScale(vec3(1.f, 2.f, 1.f));
        capsuleObject->AddComponent<engine::CapsuleCollider>();
        auto& capsule = capsuleObject->AddComponent<game::ColliderController>();
        container.InjectComponent(capsule);
        engine::GameObject& visuals = t.Create("Visuals", &root.transform());
        animator = &visuals.AddComponent<engine::Animator>();
        for (const Limb& limb : limbs) AddLimb(visuals, limb);

        container.BindInstance(*mainBody);
        container.BindInstance(capsule);
        container.BindInstance(*animator);
        auto& body = root.AddComponent<BodyUnderTest>();
        // The visuals are a plain field and not a binding, so they are set by hand before the
        // injection.
        body.visuals = &visuals.transform();
        container.InjectComponent(body);
        t.Frame();
        return body;
    }

    void AddLimb(engine::GameObject& visuals, const Limb& limb) {
        engine::GameObject& bone = t.Create(limb.name, &visuals.transform());
        bone.transform().SetLocalPosition(limb.position);
        bone.AddComponent<engine::MeshRenderer>().SetSharedMaterial(shared);
        // A limb without a collider stops here. It gets no entry in limbBodies, so LimbBody throws
        // std::out_of_range for its name.
        if (!limb.hasCollider) return;
        auto& body = bone.AddComponent<engine::Rigidbody>();
        body.SetMass(1.f);
        limbBodies[limb.name] = &body;
        bone.AddComponent<engine::BoxCollider>().SetSize(vec3(0.5f));
    }

    static std::vector<Limb> ThreeLimbs() {
        return {{"Left", {-1.f, 1.f, 0.f}}, {"Middle", {0.f, 1.f, 0.f}}, {"Right", {1.f, 1.f, 0.f}}};
    }
    engine::Rigidbody& LimbBody(const std::string& name) { return *limbBodies.at(name); }
    engine::Rigidbody& MainBody() { return *mainBody; }
    engine::GameObject& CapsuleObject() { return *capsuleObject; }

    // These point at objects the fixture does not own and stay null until Build has run.
    engine::Rigidbody* mainBody = nullptr;
    engine::GameObject* capsuleObject = nullptr;
    engine::Animator* animator = nullptr;
    std::map<std::string, engine::Rigidbody*> limbBodies;
};

// The bare bone sits between the two others, so the test covers both the skipping and the order:
// the part after the gap has to move up to index 1.
TEST_F(CharacterBody, BodyPartsAreTheCollidingBonesInBoneOrder) {
    BodyUnderTest& body =
        Build({{"Left", {-1.f, 1.f, 0.f}}, {"Bare", {0.f, 2.f, 0.f}, false}, {"Right", {1.f, 1.f, 0.f}}});

    ASSERT_EQ(body.BodyParts().size(), 2u) << "a bone without a collider is no body part";
    EXPECT_EQ(body.BodyParts()[0].Rigidbody, &LimbBody("Left"));
    EXPECT_EQ(body.BodyParts()[1].Rigidbody, &LimbBody("Right"));
    EXPECT_EQ(body.SharedMaterial(), shared);
}

class RagdollSwitch : public CharacterBody, public testing::WithParamInterface<bool> {};

TEST_P(RagdollSwitch, AnimatedBodyOrSimulatedLimbs) {
    const bool on = GetParam();
    BodyUnderTest& body = Build(ThreeLimbs());
    // Switching to the opposite first makes the second call do real work. Without it the Off case
    // would pass on the state Build leaves, which already has the ragdoll off.
    body.ToggleRagdollEnabled(!on);
    body.ToggleRagdollEnabled(on);

    // The main body and the limbs are opposites: the side that is kinematic also has its
    // collisions off, so just one of the two is simulated.
    EXPECT_EQ(MainBody().IsKinematic(), on);
    EXPECT_EQ(MainBody().DetectCollisions(), !on);
    EXPECT_EQ(animator->Enabled(), !on);
    EXPECT_EQ(CapsuleObject().ActiveSelf(), !on);
    for (const auto& part : body.BodyParts()) {
        EXPECT_EQ(part.Rigidbody->IsKinematic(), !on);
        EXPECT_EQ(part.Rigidbody->DetectCollisions(), on);
    }
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, RagdollSwitch, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST_F(CharacterBody, StartsAnimatedWithTheRagdollOff) {
    Build(ThreeLimbs());
    EXPECT_FALSE(MainBody().IsKinematic());
    EXPECT_TRUE(LimbBody("Middle").IsKinematic());
    EXPECT_FALSE(LimbBody("Middle").DetectCollisions());
    EXPECT_TRUE(CapsuleObject().ActiveSelf());
}

// A hit along +x with body force 2 and limb force 3: every unit-mass limb moves off at 2 m/s, the
// struck one at 5 m/s.
struct ImpactCase {
    std::string name;
    vec3 hitPoint;
    std::string struck;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const ImpactCase& c, std::ostream* os) {
    *os << c.name;
}

class HitImpact : public CharacterBody, public testing::WithParamInterface<ImpactCase> {};

TEST_P(HitImpact, EveryLimbIsPushedAndTheNearestOneHardest) {
    BodyUnderTest& body = Build(ThreeLimbs());
    // The direction has length 4, yet the expected speeds are 2 and 2 + 3 = 5, so its length must
    // not count. For a mass of 1 an impulse and the speed it gives are the same number.
    body.EnableRagdollAndDoImpact(GetParam().hitPoint, vec3(4.f, 0.f, 0.f), 2.f, 3.f);
    // One short step keeps the limbs from touching: the struck one gains 3 m/s on its neighbour,
    // which is 0.09 m in 0.03 s, against a gap of 0.5 m between the boxes.
    t.Frame(0.03);

    for (const char* limb : {"Left", "Middle", "Right"}) {
        const float expected = limb == GetParam().struck ? 5.f : 2.f;
        EXPECT_NEAR(LimbBody(limb).Velocity().x, expected, 0.05f) << limb;
    }
}

// The struck limb is the one nearest to the hit point. {0.2, 1.3, 0.5} lies about 0.62 m from
// Middle and 0.99 m from Right; the far point is 8 m from Left and still strikes it; {0.5, 1, 0}
// is 0.5 m from both Middle and Right, and the earlier one in bone order wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitImpact,
    testing::Values(ImpactCase{"OnTheRightLimb", {1.f, 1.f, 0.f}, "Right"},
                    ImpactCase{"NearTheMiddleLimb", {0.2f, 1.3f, 0.5f}, "Middle"},
                    ImpactCase{"FarOutLeft", {-9.f, 1.f, 0.f}, "Left"},
                    ImpactCase{"HalfWayBetweenTwoLimbsTakesTheFirst", {0.5f, 1.f, 0.f}, "Middle"}),
    [](const testing::TestParamInfo<ImpactCase>& info) { return info.param.name; });

TEST_F(CharacterBody, AModelWithoutLimbsStillTakesAHit) {
    // With no body parts there is no nearest limb to pick, so the hit has to cope with an empty
    // list and still switch the ragdoll on.
    BodyUnderTest& body = Build({{"Bare", {0.f, 1.f, 0.f}, false}});
    EXPECT_TRUE(body.BodyParts().empty());

    body.EnableRagdollAndDoImpact(vec3(0.f, 1.f, 0.f), vec3(1.f, 0.f, 0.f), 2.f, 3.f);
    t.Frame(0.03);

    EXPECT_TRUE(MainBody().IsKinematic()) << "the ragdoll is on even with nothing to throw around";
}

TEST_F(CharacterBody, DeathRecoloursAnOwnCopyOnceAndLeavesTheSharedMaterial) {
    BodyUnderTest& body = Build(ThreeLimbs());
    const engine::Color sharedColor = shared->MainColor();

    body.Die();
    engine::Material* copy = body.InstantiatedMaterialIfAny();
    // The recolour runs over time, so frames have to pass before the colours are compared with
    // their end values.
    t.Frames(20);
    body.Die();

    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(body.IsDead());
    EXPECT_EQ(body.InstantiatedMaterialIfAny(), copy) << "a second Die makes no second copy";
    EXPECT_EQ(shared->MainColor(), sharedColor);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(copy->MainColor()[i], settings.enemyDeadColor[i], 1e-3f);
        // Emission fades to black while its alpha ends at 1, hence the different value for the
        // fourth component.
        EXPECT_NEAR(copy->GetColor(engine::Material::kEmissionColor)[i], i < 3 ? 0.f : 1.f, 1e-3f);
    }
    const auto* renderer = LimbBody("Left").gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->SharedMaterial().get(), copy) << "the body is drawn with the copy";
    EXPECT_TRUE(LimbBody("Left").DetectCollisions()) << "death throws the body into the ragdoll";
    EXPECT_EQ(body.AttributeWeaponController(), nullptr) << "no template, no weapon";
}

TEST_F(CharacterBody, GetFromColliderFindsTheCharacterOfAnyOfItsBodies) {
    BodyUnderTest& body = Build(ThreeLimbs());
    engine::GameObject& wall = t.Create("Wall");
    auto& wallCollider = wall.AddComponent<engine::BoxCollider>();

    EXPECT_EQ(game::PlayerController::GetFromCollider(
                  LimbBody("Right").gameObject().GetComponent<engine::BoxCollider>()),
              &body);
    EXPECT_EQ(
        game::PlayerController::GetFromCollider(CapsuleObject().GetComponent<engine::CapsuleCollider>()),
        &body);
    EXPECT_EQ(game::PlayerController::GetFromCollider(&wallCollider), nullptr)
        << "level geometry has no body";
    EXPECT_EQ(game::PlayerController::GetFromCollider(nullptr), nullptr);
}

// Capsule poses: the operations in order, the vertical scale and pose they leave (authored 2).
struct CapsuleCase {
    std::string name;
    std::string operations;  // C cover, R crouch, S stand
    float scaleY;
    game::ColliderController::States state;
};

// Lists the case by its name in the test runner instead of its bytes.
void PrintTo(const CapsuleCase& c, std::ostream* os) {
    *os << c.name;
}

class CapsuleHeights : public CharacterBody, public testing::WithParamInterface<CapsuleCase> {};

TEST_P(CapsuleHeights, OnlyTheVerticalScaleChangesAndEachPoseAppliesOnce) {
    Build(ThreeLimbs());
    auto& capsule = *CapsuleObject().GetComponent<game::ColliderController>();
    for (const char op : GetParam().operations) {
        if (op == 'C') capsule.Cover();
        if (op == 'R') capsule.Crouch();
        if (op == 'S') capsule.Stand();
    }
    EXPECT_FLOAT_EQ(CapsuleObject().transform().LocalScale().y, GetParam().scaleY);
    EXPECT_FLOAT_EQ(CapsuleObject().transform().LocalScale().x, 1.f);
    EXPECT_EQ(capsule.State(), GetParam().state);
}

// CC gives 2 * 0.5 = 1 because the second Cover changes nothing, and RR gives 2 * 0.25 = 0.5 in
// the same way. CR multiplies the height left by the cover pose: 2 * 0.5 * 0.25 = 0.25. A Stand
// after that brings back the authored 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, CapsuleHeights,
    testing::Values(
        CapsuleCase{"StandingAtFirst", "S", 2.f, game::ColliderController::States::Stand},
        CapsuleCase{"CoverTwiceScalesOnce", "CC", 1.f, game::ColliderController::States::Cover},
        CapsuleCase{"CrouchTwiceScalesOnce", "RR", 0.5f, game::ColliderController::States::Crouch},
        CapsuleCase{"CrouchFromCoverScalesTheCurrentHeight", "CR", 0.25f,
                    game::ColliderController::States::Crouch},
        CapsuleCase{"StandRestoresTheAuthoredHeight", "CRS", 2.f, game::ColliderController::States::Stand}),
    [](const testing::TestParamInfo<CapsuleCase>& info) { return info.param.name; });

}  // namespace
