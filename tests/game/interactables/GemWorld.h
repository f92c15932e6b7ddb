/*
 * Sets up a running scene in which gems can be spawned, fall and be paid out, for test fixtures
 * that derive from it. The base supplies the runtime, the container and the error list; the member
 * initialisers then load physics and install the signal bus, and the constructor binds the
 * services on top of them. A test spawns through Gems(), lets time pass with Seconds(), and reads
 * the outcome from dataModel, awarded or LiveGems().
 */
#pragma once

#include <string>
#include <vector>

#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "game/economy/CurrencyAwardedSignal.h"
#include "game/economy/CurrencyController.h"
#include "game/interactables/GemController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/DataModel.h"
#include "game/shared/Settings.h"
#include "game/widgets/CurrencyWorld.h"
#include "support/GameContentTypes.h"

namespace interactables_testing {

// A level's pickup world: the shipped physics layers and gem template, ground on layer "Ground",
// a still player body (its controller switched off: only its colliders matter here), the level's
// root for runtime objects, and the main scene's currency pieces with a camera, a player data
// store at 20 coins and the signal bus that reports gem coins.
struct GemWorld : currency_testing::CurrencyWorld {
    // Declared before physics because LoadPhysics() uses it while the members are still being
    // initialised; placed lower, it would be used before it is constructed.
    engine::ContentErrors contentErrors;
    engine::PhysicsWorld physics{LoadPhysics()};
    engine::SignalBus& bus = engine::SignalBusInstaller::Install(container);
    game::Settings gameSettings;
    game::DataModel* dataModel = nullptr;
    game::LevelController* level = nullptr;
    game::HumanPlayerController* player = nullptr;
    engine::GameObject* ground = nullptr;
    // One entry per signal in order of arrival, not a running total.
    std::vector<int> awarded;

    GemWorld() {
        t.Create("Camera").AddComponent<engine::Camera>();
        bus.Declare<game::CurrencyAwardedSignal>().OptionalSubscriber();
        // The handler keeps this, so the world must stay at one address for as long as the bus can
        // fire.
        bus.Subscribe<game::CurrencyAwardedSignal>(
            [this](game::CurrencyAwardedSignal& s) { awarded.push_back(s.Amount()); });
        dataModel = &t.Create("Data Model").AddComponent<game::DataModel>();
        dataModel->SetCurrency(20);
        // Bound before CurrencyController is created through the container, so that it is there to
        // be injected.
        container.BindInstance(*dataModel);
        container.BindInstance(container.InstantiateComponentOnNewGameObject<game::CurrencyController>());
        gameSettings.gemPrefab = t.runtime.Content().LoadPrefab("prefabs/interactables/Gem", contentErrors);
        gameSettings.currencySpawnVelocity = {0.f, 4.f, 0.f};
        gameSettings.currencyMagnetDistance = 3.f;
        gameSettings.currencyMagnetForce = 40.f;
        gameSettings.finishGemOffsetCircle = 0.5f;
        // Bound only once its fields are filled in, so whoever resolves the settings sees these
        // values.
        container.BindInstance(gameSettings);
        level = &MakeLevel();
        container.BindInstance(*level);
        // Twenty units from the origin, well beyond the magnet distance of 3 set above.
        player = &MakePlayer({0.f, 0.f, -20.f});
        container.BindInstance(*player);
        container.Bind<game::GemController::Factory>().AsSingle();
        ground = &t.Create("Ground");
        ground->SetLayer(engine::Layers::NameToLayer("Ground"));
        ground->transform().SetPosition({0.f, -0.5f, 0.f});
        // One unit thick around y -0.5, so the top lies at y 0, and it reaches 30 units from the
        // origin along x and z.
        ground->AddComponent<engine::BoxCollider>().SetSize({60.f, 1.f, 60.f});
        // This frame runs before the errors are cleared, so a test that expects errors to be empty
        // speaks only for its own steps.
        Frames(1);
        errors.clear();  // the data model's note that it has no preferences store to load from
    }

    engine::PhysicsSettings LoadPhysics() {
        return testing_support::RegisterGameTypesAndLoadPhysics(t.runtime, contentErrors);
    }

    game::LevelController& MakeLevel() {
        engine::GameObject& object = t.Create("Level");
        object.SetActive(false);
        auto& controller = object.AddComponent<game::LevelController>();
        // Set while the object is inactive, so the value is in place when the controller becomes
        // active.
        controller.maximumAttainablePoints = 0;
        object.SetActive(true);
        return controller;
    }

    game::HumanPlayerController& MakePlayer(engine::vec3 position) {
        engine::GameObject& object = t.Create("Player");
        object.transform().SetPosition(position);
        auto& controller = object.AddComponent<game::HumanPlayerController>();
        controller.SetEnabled(false);
        object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        // A centre at 0.9 with a height of 1.8 spans 0 to 1.8, which puts the feet at the object's
        // own position.
        capsule.SetCenter({0.f, 0.9f, 0.f});
        capsule.SetRadius(0.35f);
        capsule.SetHeight(1.8f);
        return controller;
    }

    game::GemController::Factory& Gems() { return container.Resolve<game::GemController::Factory>(); }
    std::vector<game::GemController*> LiveGems() const {
        return level->RootTransform().gameObject().GetComponentsInChildren<game::GemController>();
    }
    // Adding 0.5 before the cast rounds to the nearest frame at 60 a second: 1.5 seconds gives
    // 90.5, cut to 90.
    void Seconds(float seconds) { t.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

}  // namespace interactables_testing
