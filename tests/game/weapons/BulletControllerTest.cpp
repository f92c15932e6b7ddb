/*
 * Checks a bullet's life from shot to return to the pool: what ends its flight, how far it gets
 * and what it leaves behind. Bullets come from a factory in the container, then fly as the tests
 * run frames or seconds. A flight ends at a character, at the maximum distance or on an explicit
 * call, and leaves one impact effect. Both bullet and effect are pooled, so a later shot has to
 * find them reset.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/weapons/WeaponWorld.h"

namespace {

using engine::vec3;
using game::BulletController;
using weapons_testing::TargetCharacter;
using weapons_testing::WeaponWorld;

// The name by which the tests find impact effects among the scene's root objects.
constexpr const char* kImpact = "Bullet Impact";

struct BulletWorld : WeaponWorld {
    // By default the shot starts one unit up and goes along +z, which is the line the targets and
    // the wall stand on.
    BulletController& Shoot(vec3 from = {0.f, 1.f, 0.f}, vec3 direction = {0.f, 0.f, 1.f}) {
        return container.Resolve<BulletController::Factory>().Create(from, direction);
    }
};

TEST_F(BulletWorld, FlyingBulletKnocksDownTheFirstCharacterOnItsPathAndStopsThere) {
    TargetCharacter& near = Target("Enemy Between", {0.f, 1.f, 4.f});
    TargetCharacter& far = Target("Player", {0.f, 1.f, 8.f});
    t.Frame();
    engine::Ref<BulletController> bullet(&Shoot());

    // The limit of 90 frames makes a bullet that never ends fail the checks below instead of
    // hanging the test.
    for (int frame = 0; frame < 90 && bullet->IsFlying(); ++frame) t.Frame();
    EXPECT_EQ(CountRoots(kImpact), 1);
    Seconds(0.2f);

    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_TRUE(far.hits.empty()) << "the bullet ends at the first character";
    // The target stands at z = 4 and its capsule reaches 0.35 towards the shooter, so the hit is
    // expected at z = 3.65.
    EXPECT_NEAR(near.hits[0].point.z, 4.f - 0.35f, 0.05f) << "hit on the capsule's near side";
    // For unit vectors a dot product of 1 means the same direction, so the target is told which
    // way the bullet was flying.
    EXPECT_NEAR(glm::dot(near.hits[0].direction, vec3{0.f, 0.f, 1.f}), 1.f, 1e-4f);
    EXPECT_FLOAT_EQ(near.hits[0].powerMultiplier, 1.f);
    EXPECT_FALSE(bullet->IsFlying()) << "ended at the hit";
    EXPECT_FALSE(bullet->gameObject().ActiveSelf()) << "back in its pool";
}

TEST_F(BulletWorld, BulletThatTouchesOnlySceneryEndsAfterItsMaximumDistance) {
    engine::GameObject& wall = t.Create("Wall");
    wall.transform().SetPosition({0.f, 1.f, 5.f});
    wall.AddComponent<engine::BoxCollider>();
    t.Frame();
    engine::Ref<BulletController> bullet(&Shoot());
    // Time is distance over speed: 20 units at 10 a second would take 2 seconds, and the test
    // would look at 1.9 and again at 2.1.
    const float flight = settings.bulletMaxDistanceBeforeDestruct / settings.bulletSpeed;

    Seconds(flight - 0.1f);
    ASSERT_TRUE(bullet->IsFlying()) << "scenery does not stop a bullet";
    EXPECT_LT(bullet->DistanceTravelled(), settings.bulletMaxDistanceBeforeDestruct);
    EXPECT_NEAR(bullet->DistanceTravelled(), settings.bulletSpeed * (flight - 0.1f), 0.2f);
    EXPECT_EQ(CountRoots(kImpact), 0);

    Seconds(0.2f);
    EXPECT_FALSE(bullet->IsFlying());
    EXPECT_EQ(CountRoots(kImpact), 1);
}

TEST_F(BulletWorld, SlowMotionSlowsTheBullet) {
    engine::Ref<BulletController> bullet(&Shoot());
    engine::Time::SetTimeScale(0.25f);
    // The wait is not stretched by the time scale, so one second of it moves the bullet a quarter
    // of its normal distance.
    Seconds(1.f);
    ASSERT_TRUE(bullet);
    EXPECT_NEAR(bullet->DistanceTravelled(), settings.bulletSpeed * 0.25f, 0.1f);
}

TEST_F(BulletWorld, DestructLeavesOneImpactHoweverOftenItIsAsked) {
    BulletController& bullet = Shoot({1.f, 1.f, 2.f});
    // The impact comes from the first call itself and the second adds none. The bullet is checked
    // for being inactive only after a frame has run.
    bullet.Destruct();
    bullet.Destruct();
    EXPECT_TRUE(bullet.IsDestructed());
    EXPECT_EQ(CountRoots(kImpact), 1);
    t.Frame();
    EXPECT_FALSE(bullet.gameObject().ActiveSelf());
    EXPECT_EQ(CountRoots(kImpact), 1);
}

TEST_F(BulletWorld, AnEndedBulletAndItsImpactServeTheNextShotAsNew) {
    Target("Enemy", {0.f, 1.f, 3.f});
    t.Frame();
    BulletController& first = Shoot();
    for (int frame = 0; frame < 60 && first.IsFlying(); ++frame) t.Frame();
    ASSERT_FALSE(first.IsFlying());
    Seconds(2.f);  // the impact has played and gone back too
    // Pooled objects stay in the scene as inactive roots, so this total rises if the next shot
    // makes a new bullet or effect instead of reusing one.
    const int roots = static_cast<int>(t.scene.RootObjects().size());

    // Another place and direction than the first shot, so a position or distance left over from
    // that flight would show up.
    BulletController& second = Shoot({5.f, 1.f, 0.f}, {1.f, 0.f, 0.f});
    EXPECT_EQ(&second, &first) << "the pooled bullet flies again";
    EXPECT_NE(second.Flight(), 0u);
    EXPECT_TRUE(second.IsFlying());
    EXPECT_FLOAT_EQ(second.DistanceTravelled(), 0.f);
    EXPECT_NEAR(glm::distance(second.transform().Position(), vec3(5.f, 1.f, 0.f)), 0.f, 1e-5f);
    t.Frame();
    // A frame lasts 1/60 of a second, so the distance after one frame is the speed divided by 60.
    // Counting from the old end point would give far more.
    EXPECT_NEAR(second.DistanceTravelled(), settings.bulletSpeed / 60.f, 1e-3f)
        << "measured from where it was put";
    second.Destruct();
    EXPECT_EQ(CountRoots(kImpact), 1);
    for (const engine::GameObject* root : t.scene.RootObjects()) {
        // Passes over other objects and over effects lying inactive in the pool, leaving the one
        // that has just been set off.
        if (root->Name() != kImpact || !root->ActiveSelf()) continue;
        const auto* burst = root->GetComponent<engine::ParticleSystem>();
        ASSERT_NE(burst, nullptr);
        EXPECT_GT(burst->ParticleCount(), 0) << "the reused effect bursts again";
    }
    EXPECT_EQ(static_cast<int>(t.scene.RootObjects().size()), roots) << "nothing new was made";
}

TEST_F(BulletWorld, ImpactEffectRemovesItselfOnceItHasPlayed) {
    Shoot().Destruct();
    ASSERT_EQ(CountRoots(kImpact), 1);
    // Long enough for the effect to finish; after that it no longer counts among the impacts.
    Seconds(2.f);
    EXPECT_EQ(CountRoots(kImpact), 0);
}

}  // namespace
