#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/TweenRunner.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/render/Material.h"
#include "engine/services/PreferencesStore.h"
#include "game/shared/DataModel.h"
#include "game/shared/Settings.h"
#include "game/worlds/ApplyWorldSignal.h"
#include "game/worlds/WorldController.h"
#include "game/worlds/WorldStylingController.h"
#include "support/TestRuntime.h"

namespace game::testing {

// World look n: every colour channel is n / 10, so looks are told apart by colour.
inline WorldStylingModel Look(int n) {
    WorldStylingModel model;
    model.title = "World " + std::to_string(n);
    const float v = static_cast<float>(n) / 10.f;
    model.groundColor = {v, 0.f, 0.f, 1.f};
    model.objectColor = {0.f, v, 0.f, 1.f};
    model.accentColor = {0.f, 0.f, v, 1.f};
    model.skyColor = {v, v, v, 1.f};
    model.waterColor = {v, v, 0.f, 1.f};
    model.waterRimMin = v;
    return model;
}

// The world bookkeeping over an in-memory store: player data, settings and a signal bus.
struct WorldFixture {
    engine::PreferencesStore preferences;
    Settings settings;
    testing_support::TestRuntime t;
    engine::TweenRunner tweens{t.runtime};
    engine::Container container{nullptr, &t.scene, "Main"};
    DataModel* dataModel = nullptr;

    WorldFixture() {
        settings.worlds = {Look(1), Look(2), Look(3)};
        for (auto type :
             {WorldMaterialTypes::Ground, WorldMaterialTypes::Object, WorldMaterialTypes::Accent}) {
            settings.worldMaterialModel.worldMaterials.push_back(
                {type, std::make_shared<engine::Material>(engine::Shader::Lit, "World")});
        }
        engine::SignalBusInstaller::Install(container);
        container.BindInstance(settings);
        auto& object = t.Create("DataModel");
        object.SetActive(false);
        dataModel = &object.AddComponent<DataModel>();
        dataModel->SetPreferences(preferences);
        object.SetActive(true);
        container.BindInstance(*dataModel);
        container.Bind<WorldController>().FromNewComponentOnNewGameObject().AsSingle();
    }

    // The scenes go first: their objects use what the container holds until they are gone.
    ~WorldFixture() { t.runtime.Scenes().UnloadAll(); }
    WorldFixture(const WorldFixture&) = delete;
    WorldFixture& operator=(const WorldFixture&) = delete;

    WorldController& Worlds() { return container.Resolve<WorldController>(); }
};

// One level's context: a child container with its own bus and styling controller.
struct LevelContext {
    engine::Container container;
    explicit LevelContext(WorldFixture& f) : container(&f.container, &f.t.scene, "Level") {
        auto& bus = engine::SignalBusInstaller::Install(container);
        bus.Declare<ApplyWorldSignal>().OptionalSubscriber();
        container.Bind<WorldStylingController>().FromNewComponentOnNewGameObject().AsSingle();
    }
    WorldStylingController& Styling() { return container.Resolve<WorldStylingController>(); }
};

}  // namespace game::testing
