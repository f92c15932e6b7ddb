#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Transform.h"
#include "game/interactables/FinishController.h"
#include "game/interactables/GemController.h"
#include "game/interactables/GemWorld.h"

namespace {

using interactables_testing::GemWorld;

TEST_F(GemWorld, ShippedGateTemplateHasEveryPartWired) {
    const engine::Prefab prefab =
        t.runtime.Content().LoadPrefab("prefabs/interactables/FinishGate", contentErrors);
    ASSERT_TRUE(prefab) << engine::FormatErrors(contentErrors);
    const engine::GameObject& root = *prefab.Root();
    const auto* gate = root.GetComponent<game::FinishController>();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->spawnCurrencyPosition);
    EXPECT_TRUE(gate->gems);
    EXPECT_TRUE(gate->effect);
    EXPECT_TRUE(gate->view);
    EXPECT_TRUE(gate->confetti);
    EXPECT_TRUE(gate->animator);
    ASSERT_TRUE(gate->textHint);
    EXPECT_FALSE(gate->textHint->ActiveSelf()) << "hints wait for the bonus";
    EXPECT_FALSE(gate->confetti->playOnAwake);
    EXPECT_GT(gate->gemsShrinkPunchCount, 0);
    const auto* sphere = root.GetComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->IsTrigger());
    ASSERT_TRUE(gate->animator->Controller());
    EXPECT_TRUE(gate->animator->MissingBindings().empty()) << "the open clip moves a part of the gate";
}

TEST_F(GemWorld, ShippedGemTemplateIsAPhysicalPickup) {
    ASSERT_TRUE(gameSettings.gemPrefab) << engine::FormatErrors(contentErrors);
    const engine::GameObject& root = *gameSettings.gemPrefab.Root();
    const auto* gem = root.GetComponent<game::GemController>();
    ASSERT_NE(gem, nullptr);
    EXPECT_GT(gem->triggerRadius, 0.f);
    const auto* body = root.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->IsKinematic());
}

}  // namespace
