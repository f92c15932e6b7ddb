/*
 * Checks the shipped prefabs: that the gate's references are filled in, that its chest stops flung
 * bodies, that the runner's collider shoves bodies in one dead phase and not the other, and that
 * the gem is a physical pickup. The wiring tests read the loaded template without instantiating
 * it. The physics tests put bodies into a test scene, step the simulation and compare positions,
 * with the dead-body layer supplied by the test parameter.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/interactables/FinishController.h"
#include "game/interactables/GemController.h"
#include "game/interactables/GemWorld.h"
#include "game/tutorial/TextHintEffect.h"

namespace {

using interactables_testing::GemWorld;

TEST_F(GemWorld, ShippedGateTemplateHasEveryPartWired) {
    const engine::Prefab prefab =
        t.runtime.Content().LoadPrefab("prefabs/interactables/FinishGate", contentErrors);
    ASSERT_TRUE(prefab) << engine::FormatErrors(contentErrors);
    // Read straight from the template, so the checks below see what the content stores and not
    // what a gate waking in the scene might fill in.
    const engine::GameObject& root = *prefab.Root();
    const auto* gate = root.GetComponent<game::FinishController>();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->spawnCurrencyPosition);
    EXPECT_TRUE(gate->gems);
    EXPECT_TRUE(gate->effect);
    EXPECT_TRUE(gate->view);
    EXPECT_TRUE(gate->confetti);
    EXPECT_TRUE(gate->animator);
    // Fatal on failure because the two checks after it dereference the hint.
    ASSERT_TRUE(gate->textHint);
    EXPECT_FALSE(gate->textHint->IsActive()) << "hints wait for the bonus";
    EXPECT_TRUE(gate->textHint->_text) << "the hints float copies of a word";
    EXPECT_FALSE(gate->confetti->playOnAwake);
    EXPECT_GT(gate->gemsShrinkPunchCount, 0);
    const auto* sphere = root.GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->IsTrigger());
    ASSERT_TRUE(gate->animator->Controller());
    // An entry here would mean that a clip targets something the prefab does not contain, as could
    // happen after a part is renamed.
    EXPECT_TRUE(gate->animator->MissingBindings().empty()) << "the open clip moves a part of the gate";
}

// Knocked-out bodies land against the gate's chest instead of sinking through it, whichever
// phase of lying dead they are in: the shipped gate's chest is solid, on a layer both dead
// phases collide with, and a body flung at a chest of that size and place stops at it.
class GateAgainstBodies : public GemWorld, public testing::WithParamInterface<const char*> {};

TEST_P(GateAgainstBodies, ALimpBodyFlungAtTheGateStopsAtItsChest) {
    const engine::Prefab prefab =
        t.runtime.Content().LoadPrefab("prefabs/interactables/FinishGate", contentErrors);
    ASSERT_TRUE(prefab) << engine::FormatErrors(contentErrors);
    const engine::Transform* chest = prefab.Root()->transform().Find("View/Chest");
    ASSERT_NE(chest, nullptr);
    const auto* solid = chest->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(solid, nullptr) << "the gate's chest has no collider";
    // A trigger would report the contact but let the body pass through.
    ASSERT_FALSE(solid->IsTrigger());
    const int deadLayer = engine::Layers::NameToLayer(GetParam());
    ASSERT_FALSE(engine::Physics::GetIgnoreLayerCollision(chest->gameObject().Layer(), deadLayer));

    const engine::vec3 gate{0.f, 0.f, 10.f};
    // The copy takes over the chest's position, scale and box size, so no other part of the gate
    // can be what stops the body.
    engine::GameObject& copy = t.Create("Gate Chest");
    copy.transform().SetPosition(gate + chest->LocalPosition());
    copy.transform().SetLocalScale(chest->LocalScale());
    copy.AddComponent<engine::BoxCollider>().SetSize(solid->Size());
    engine::GameObject& body = t.Create("Body");
    body.SetLayer(deadLayer);
    body.transform().SetPosition({0.f, 0.6f, 7.f});
    auto& rigid = body.AddComponent<engine::Rigidbody>();
    rigid.SetMass(10.f);
    body.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    Frames(1);
    // The body starts at z = 7, 3 units short of the gate's origin. At 12 units a second, the 90
    // frames (1.5 s) leave ample time to go past it if nothing stood in the way.
    rigid.SetVelocity({0.f, 1.f, 12.f});
    Frames(90);
    // The side of the chest that faces the body. The body's centre is compared with it, so a 0.3
    // wide body resting against the face passes with about 0.15 to spare.
    const float nearFace = gate.z + chest->LocalPosition().z - chest->LocalScale().z * 0.5f;
    EXPECT_LT(body.transform().Position().z, nearFace) << "the body went into the gate";
}

// Test names may hold letters, digits and underscores but no spaces, so the layer name is mapped
// by its last character: '1' gives FirstPhase, anything else SecondPhase.
INSTANTIATE_TEST_SUITE_P(DeadLayers, GateAgainstBodies,
                         testing::Values("Dead Player Fase 1", "Dead Player Fase 2"), [](const auto& info) {
                             return std::string(info.param).back() == '1' ? "FirstPhase" : "SecondPhase";
                         });

// The runner carries the shipped "Dead Player Collider" with him: a body in its first phase of
// lying dead is shoved aside by it, one in its second phase is left where it lies.
struct ShoveCase {
    const char* layer;
    bool shoved;
};

// Lists the case by what it checks in the test runner instead of its bytes.
void PrintTo(const ShoveCase& c, std::ostream* os) {
    *os << c.layer;
}

class RunnerAgainstBodies : public GemWorld, public testing::WithParamInterface<ShoveCase> {};

TEST_P(RunnerAgainstBodies, TheRunnersDeadBodyColliderShovesOnlyFreshBodies) {
    const engine::Prefab prefab =
        t.runtime.Content().LoadPrefab("prefabs/characters/Dead Player Collider", contentErrors);
    ASSERT_TRUE(prefab) << engine::FormatErrors(contentErrors);
    engine::InstantiateOptions at;
    at.position = {0.f, 0.f, 5.f};
    at.scene = &t.scene;
    engine::GameObject& runner = t.runtime.Instantiate(*prefab.Root(), at);
    auto& carrier = *runner.GetComponent<engine::Rigidbody>();
    engine::GameObject& body = t.Create("Body");
    body.SetLayer(engine::Layers::NameToLayer(GetParam().layer));
    body.transform().SetPosition({0.f, 0.3f, 7.f});
    body.AddComponent<engine::Rigidbody>().SetMass(10.f);
    body.AddComponent<engine::BoxCollider>().SetSize({0.6f, 0.6f, 0.6f});
    // Half a second lets the body come to rest before the runner reaches it.
    Frames(30);
    for (int i = 1; i <= 40; ++i) {  // the runner passes the body at 3 m/s
        // These are absolute targets, not steps: z runs from 5.05 to 7.0, the body's starting z,
        // advancing 0.05 per 1/60 s frame.
        carrier.MovePosition({0.f, 0.f, 5.f + 0.05f * static_cast<float>(i)});
        Frames(1);
    }
    // Measured from the spawn point, so any drift while settling counts too. The two limits leave
    // a gap: a body nudged by 0.1 fails in either phase.
    const float moved = glm::distance(body.transform().Position(), engine::vec3(0.f, 0.3f, 7.f));
    if (GetParam().shoved) {
        EXPECT_GT(moved, 0.3f);
    } else {
        EXPECT_LT(moved, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(DeadLayers, RunnerAgainstBodies,
                         testing::Values(ShoveCase{"Dead Player Fase 1", true},
                                         ShoveCase{"Dead Player Fase 2", false}),
                         [](const auto& info) { return info.param.shoved ? "FirstPhase" : "SecondPhase"; });

TEST_F(GemWorld, ShippedGemTemplateIsAPhysicalPickup) {
    // The prefab comes from the fixture's settings, so a failed load shows up here as an empty
    // prefab, printed with the collected errors.
    ASSERT_TRUE(gameSettings.gemPrefab) << engine::FormatErrors(contentErrors);
    const engine::GameObject& root = *gameSettings.gemPrefab.Root();
    const auto* gem = root.GetComponent<game::GemController>();
    ASSERT_NE(gem, nullptr);
    EXPECT_GT(gem->triggerRadius, 0.f);
    const auto* body = root.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // A kinematic body does not respond to gravity, so a dropped gem would hang in the air instead
    // of landing.
    EXPECT_FALSE(body->IsKinematic());
}

}  // namespace
