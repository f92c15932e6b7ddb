#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/SplinePath.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "game/economy/CurrencyAwardedSignal.h"
#include "game/economy/CurrencyController.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/interactables/GemController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/ComputerDieSignal.h"
#include "game/shared/DataModel.h"
#include "game/shared/Settings.h"
#include "game/statemachine/StateMachineController.h"
#include "game/weapons/AttributeWeaponController.h"
#include "game/weapons/BulletController.h"
#include "game/widgets/CurrencyWorld.h"
#include "support/GameContentTypes.h"

namespace enemies_testing {

// The player as the enemies see him: a still body on the player's layer with the point they aim at.
// His controller is switched off (the player's own behaviour is not under test here); a shot only
// notes where it struck.
class ShotPlayer : public game::HumanPlayerController {
  public:
    struct Shot {
        engine::vec3 point;
        engine::vec3 direction;
    };
    std::vector<Shot> shots;

    void OnHit(const engine::vec3& point, const engine::vec3& direction, float) override {
        shots.push_back({point, direction});
    }
};

// A level with gunmen: the shipped physics layers, gunman, gun, bullet and gem templates; flat
// ground; the player; the level's root for gems; the main scene's currency and feedback pieces
// and the level's signal bus with the knock-out signal. Tuning is set here so timings are easy to
// follow: sight 12 m, a 45 degree cone, a 1 s aiming delay (2 s for the slow cohort), 1 s before
// the player counts as lost and a 1 s look-around. Stepped at 1/60 s.
struct EnemyWorld : currency_testing::CurrencyWorld {
    engine::ContentErrors contentErrors;
    engine::PhysicsWorld physics{LoadPhysics()};
    engine::SignalBus& bus = engine::SignalBusInstaller::Install(container);
    game::Settings gameSettings;
    game::DataModel* data = nullptr;
    game::LevelController* level = nullptr;
    ShotPlayer* player = nullptr;
    std::vector<game::ComputerPlayerController*> knockOuts;

    EnemyWorld() {
        t.Create("Camera").AddComponent<engine::Camera>();
        bus.Declare<game::CurrencyAwardedSignal>().OptionalSubscriber();
        bus.Declare<game::ComputerDieSignal>();
        bus.Subscribe<game::ComputerDieSignal>(
            [this](game::ComputerDieSignal& signal) { knockOuts.push_back(&signal.Enemy()); });
        data = &t.Create("Data Model").AddComponent<game::DataModel>();
        container.BindInstance(*data);
        container.BindInstance(container.InstantiateComponentOnNewGameObject<game::CurrencyController>());
        Tune(gameSettings);
        container.BindInstance(gameSettings);
        level = &MakeLevel();
        container.BindInstance(*level);
        player = &MakePlayer({0.f, 0.f, 8.f});
        container.Bind<game::HumanPlayerController>().FromInstance(*player);
        container.Bind<game::GemController::Factory>().AsSingle();
        container.Bind<game::BulletController::Factory>().AsSingle();
        Box("Ground", {0.f, -0.5f, 0.f}, {80.f, 1.f, 80.f}).SetLayer(engine::Layers::NameToLayer("Ground"));
        Frames(1);
        errors.clear();  // the data model's note that it has no preferences store to load from
    }
    ~EnemyWorld() override { engine::Time::SetTimeScale(1.f); }

    engine::PhysicsSettings LoadPhysics() {
        return testing_support::RegisterGameTypesAndLoadPhysics(t.runtime, contentErrors);
    }

    engine::Prefab Template(const std::string& path) {
        engine::Prefab prefab = t.runtime.Content().LoadPrefab(path, contentErrors);
        EXPECT_TRUE(prefab) << engine::FormatErrors(contentErrors);
        return prefab;
    }

    void Tune(game::Settings& s) {
        s.ShootLayerMask = game::LayerMask(std::vector<std::string>{"Default", "Ground", "Player", "Enemy"});
        s.shootOnlyHumanMask = game::LayerMask(std::vector<std::string>{"Player"});
        s.computerSightDistance = 12.f;
        s.computerConeAngle = 45.f;
        s.computerStartShootDelay = 1.f;
        s.computerStartShootSlowDelay = 2.f;
        s.computerLosePlayerDelay = 1.f;
        s.computerLookAroundSpeed = 1.f;
        s.computerStandAimRotationLerp = 5.f;
        s.computerAimFollowRotationLerp = 10.f;
        s.patrolWalkSpeed = 1.f;
        s.kickImpactBody = 6.f;
        s.kickImpactLimb = 2.f;
        s.bulletSpeed = 10.f;
        s.bulletMaxDistanceBeforeDestruct = 30.f;
        s.playerDieRecolorDuration = 0.2f;
        s.currencySpawnVelocity = {0.f, 4.f, 0.f};
        s.bulletControllerPrefab = Template("prefabs/weapons/Bullet");
        s.bulletImpactParticles = Template("prefabs/weapons/BulletImpact");
        s.gemPrefab = Template("prefabs/interactables/Gem");
    }

    game::LevelController& MakeLevel() {
        engine::GameObject& object = t.Create("Level");
        object.SetActive(false);
        auto& controller = object.AddComponent<game::LevelController>();
        controller.maximumAttainablePoints = 0;
        object.SetActive(true);
        return controller;
    }

    ShotPlayer& MakePlayer(engine::vec3 position) {
        engine::GameObject& object = t.Create("Player");
        object.SetLayer(engine::Layers::NameToLayer("Player"));
        object.transform().SetPosition(position);
        auto& controller = object.AddComponent<ShotPlayer>();
        controller.SetEnabled(false);
        object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        capsule.SetCenter({0.f, 0.9f, 0.f});
        capsule.SetRadius(0.35f);
        capsule.SetHeight(1.8f);
        engine::GameObject& aim = t.Create("AimTarget", &object.transform());
        aim.transform().SetLocalPosition({0.f, 1.3f, 0.f});
        controller.aimTarget = &aim.transform();
        return controller;
    }

    engine::GameObject& Box(const std::string& name, engine::vec3 position, engine::vec3 size) {
        engine::GameObject& box = t.Create(name);
        box.transform().SetPosition(position);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
        return box;
    }

    // A patrol path of world points.
    engine::SplinePath& Path(std::vector<engine::vec3> points) {
        auto& path = t.Create("Patrol").AddComponent<engine::SplinePath>();
        path.SetPoints(std::move(points));
        return path;
    }

    // The shipped gunman at `position`, turned `yaw` degrees about up (0 faces +Z, toward the player).
    game::ComputerPlayerController& Gunman(engine::vec3 position, float yaw = 0.f,
                                           engine::SplinePath* patrol = nullptr, bool crouch = false) {
        engine::InstantiateOptions options;
        options.position = position;
        options.rotation = engine::AngleAxis(yaw, engine::Vec3::Up);
        options.beforeActivate = [patrol, crouch](engine::GameObject& object) {
            auto* enemy = object.GetComponent<game::ComputerPlayerController>();
            enemy->splinePath = patrol;
            enemy->crouchWhenPlayerOutOfReach = crouch;
        };
        engine::GameObject& object =
            container.InstantiatePrefab(Template("prefabs/characters/Gunman"), options);
        return *object.GetComponent<game::ComputerPlayerController>();
    }

    static game::StateMachineController& Machine(game::ComputerPlayerController& enemy) {
        engine::Container& own = *enemy.gameObject().GetComponent<engine::ObjectContext>()->GetContainer();
        return own.Resolve<game::StateMachineController>();
    }
    template <typename State>
    static bool InState(game::ComputerPlayerController& enemy) {
        return Machine(enemy).IsCurrent<State>();
    }
    static engine::Animator& AnimatorOf(game::ComputerPlayerController& enemy) {
        return *enemy.gameObject().GetComponentInChildren<engine::Animator>();
    }
    static game::AttributeWeaponController& GunOf(game::ComputerPlayerController& enemy) {
        return *enemy.AttributeWeaponController();
    }
    // Coins the player has collected: each dropped gem becomes one once it has landed.
    int Coins() const { return data->Currency(); }

    void Seconds(float seconds) { t.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
    // Frames stepped until `done` holds (0 when it already does), or -1 within `limit`.
    template <typename Done>
    int FramesUntil(Done done, int limit = 1200) {
        for (int frame = 0; frame <= limit; ++frame) {
            if (done()) return frame;
            t.Frame();
        }
        return -1;
    }
};

}  // namespace enemies_testing
