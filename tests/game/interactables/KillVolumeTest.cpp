/*
 * Drops a character, a gem and a plain crate into a trigger box below the ground and checks what
 * each meets there. The fixture adds the volume to the gem world, and each test places its body
 * above it and runs 1.5 seconds. The character must die once, the gem must pay out and vanish, and
 * the crate must stay as it was.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Transform.h"
#include "game/interactables/GemWorld.h"
#include "game/interactables/LevelEndController.h"

namespace {

using engine::vec3;
using interactables_testing::GemWorld;

// A character body that notes its deaths.
class FallingCharacter : public game::PlayerController {
  public:
    int deaths = 0;
    void Die() override { ++deaths; }
    // Empty so that the base class's own start-up does not run on this bare body.
    void Start() override {}
};

struct KillVolumeWorld : GemWorld {
    KillVolumeWorld() {
        engine::GameObject& volume = t.Create("Kill Volume");
        // The box is 2 high, so its top is at y -9. Bodies start at y -5, already under the
        // ground's lower face at y -1, and fall 4 units to reach it.
        volume.transform().SetPosition({30.f, -10.f, 0.f});
        auto& box = volume.AddComponent<engine::BoxCollider>();
        box.SetSize({10.f, 2.f, 10.f});
        box.SetIsTrigger(true);
        volume.AddComponent<game::LevelEndController>();
    }
};

TEST_F(KillVolumeWorld, CharacterFallingIntoItDies) {
    engine::GameObject& body = t.Create("Enemy");
    body.transform().SetPosition({30.f, -5.f, 0.f});
    body.AddComponent<engine::Rigidbody>();
    body.AddComponent<engine::SphereCollider>().SetRadius(0.4f);
    auto& character = body.AddComponent<FallingCharacter>();

    Seconds(1.5f);

    EXPECT_EQ(character.deaths, 1);
}

TEST_F(KillVolumeWorld, GemFallingIntoItIsCollected) {
    engine::Ref<game::GemController> gem(&Gems().Create(vec3{30.f, -5.f, 0.f}, vec3{0.f}));

    Seconds(1.5f);

    EXPECT_FALSE(gem);
    // The world starts with 20 coins, so one gem worth 1 gives 21 and a single signal.
    EXPECT_EQ(dataModel->Currency(), 21);
    EXPECT_EQ(awarded, std::vector<int>{1});
}

TEST_F(KillVolumeWorld, LooseObjectsFallThroughUntouched) {
    engine::GameObject& crate = t.Create("Crate");
    crate.transform().SetPosition({30.f, -5.f, 0.f});
    crate.AddComponent<engine::Rigidbody>();
    crate.AddComponent<engine::BoxCollider>().SetSize(vec3{0.5f});
    engine::Ref<engine::GameObject> alive(&crate);

    Seconds(1.5f);

    EXPECT_TRUE(alive);
    EXPECT_EQ(dataModel->Currency(), 20);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
