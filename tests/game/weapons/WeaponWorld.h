#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/async/TweenRunner.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Scene.h"
#include "game/player/PlayerController.h"
#include "game/shared/Settings.h"
#include "game/weapons/AttributeWeaponController.h"
#include "game/weapons/BulletController.h"
#include "support/GameContentTypes.h"
#include "support/TestRuntime.h"

namespace weapons_testing {

// A character's body as bullets see it: a capsule on a rigid body, noting every hit it takes.
class TargetCharacter : public game::PlayerController {
  public:
    struct Taken {
        engine::vec3 point;
        engine::vec3 direction;
        float powerMultiplier;
    };
    std::vector<Taken> hits;
    int deaths = 0;

    void OnHit(const engine::vec3& point, const engine::vec3& direction, float powerMultiplier) override {
        hits.push_back({point, direction, powerMultiplier});
    }
    void Die() override { ++deaths; }
    // The body needs none of the character's start-up for these tests.
    void Start() override {}
};

// A level's physics with the shipped layers, a tween runner and a container that binds the
// settings and the bullet factory as a level does; the gun, bullet and impact templates are the
// shipped ones. Stepped at 1/60 s.
struct WeaponWorld : testing::Test {
    testing_support::TestRuntime t;
    engine::TweenRunner tweens{t.runtime};
    engine::ContentErrors errors;
    engine::PhysicsWorld physics{LoadPhysics()};
    game::Settings settings;
    engine::Container container{nullptr, &t.scene, "Level"};

    WeaponWorld() {
        settings.ShootLayerMask = game::LayerMask(engine::Physics::kAllLayers);
        settings.computerSightDistance = 30.f;
        settings.bulletSpeed = 10.f;
        settings.bulletMaxDistanceBeforeDestruct = 20.f;
        settings.lineActiveColor = {1.f, 0.f, 0.f, 1.f};
        settings.lineSearchingColor = {1.f, 1.f, 0.f, 0.5f};
        settings.lineInactiveColor = {1.f, 1.f, 1.f, 0.2f};
        settings.gunRecolorStart = {0.2f, 0.2f, 0.2f, 1.f};
        settings.gunRecolorEnd = {0.6f, 0.6f, 0.6f, 1.f};
        settings.playerDieRecolorDuration = 0.2f;
        settings.throwWeaponOnDeathForce = 500.f;
        settings.bulletControllerPrefab = Template("prefabs/weapons/Bullet");
        settings.bulletImpactParticles = Template("prefabs/weapons/BulletImpact");
        container.BindInstance(settings);
        container.Bind<game::BulletController::Factory>().AsSingle();
    }
    ~WeaponWorld() override { engine::Time::SetTimeScale(1.f); }

    engine::PhysicsSettings LoadPhysics() {
        return testing_support::RegisterGameTypesAndLoadPhysics(t.runtime, errors);
    }

    engine::Prefab Template(const std::string& path) {
        engine::Prefab prefab = t.runtime.Content().LoadPrefab(path, errors);
        EXPECT_TRUE(prefab) << engine::FormatErrors(errors);
        return prefab;
    }

    // The shipped gun in a hand at `position`, facing +Z, injected from the level's container.
    game::AttributeWeaponController& Gun(engine::vec3 position = {0.f, 1.f, 0.f}) {
        engine::GameObject& hand = t.Create("Hand");
        hand.transform().SetPosition(position);
        engine::InstantiateOptions options;
        options.parent = &hand.transform();
        engine::GameObject& gun = container.InstantiatePrefab(Template("prefabs/weapons/Gun"), options);
        return *gun.GetComponent<game::AttributeWeaponController>();
    }

    TargetCharacter& Target(const std::string& name, engine::vec3 position) {
        engine::GameObject& body = t.Create(name);
        body.transform().SetPosition(position);
        auto& rigidbody = body.AddComponent<engine::Rigidbody>();
        rigidbody.SetIsKinematic(true);
        auto& capsule = body.AddComponent<engine::CapsuleCollider>();
        capsule.SetRadius(0.35f);
        capsule.SetHeight(1.8f);
        return body.AddComponent<TargetCharacter>();
    }

    // Root objects of the test scene with that name (spawned bullets and effects land there).
    // Roots of that name in play (bullets and impacts waiting in their pools are inactive).
    int CountRoots(const std::string& name) const {
        int count = 0;
        for (engine::GameObject* root : t.scene.RootObjects())
            count += root->Name() == name && root->ActiveSelf() ? 1 : 0;
        return count;
    }

    void Seconds(float seconds) { t.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

}  // namespace weapons_testing
