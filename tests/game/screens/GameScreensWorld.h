#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Timer.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/services/PreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localization.h"
#include "game/economy/CurrencyController.h"
#include "game/level/DefaultLevelManagementController.h"
#include "game/level/LevelManagementSettings.h"
#include "game/publisher/AbstractProgressionHandler.h"
#include "game/publisher/KestrixMediator.h"
#include "game/publisher/sdk/KestrixSdk.h"
#include "game/shared/ContinueSignal.h"
#include "game/shared/DataModel.h"
#include "game/shared/PlaySignal.h"
#include "game/shared/RetrySignal.h"
#include "game/shared/ReviveSignal.h"
#include "game/shared/Settings.h"
#include "game/widgets/CurrencyWorld.h"
#include "game/worlds/WorldController.h"

namespace screens_testing {

// Nothing to report: the level manager's progression events are not what these tests are about.
class SilentProgressionHandler : public game::AbstractProgressionHandler {
  public:
    using AbstractProgressionHandler::OnLevelProgression;
    void OnLevelProgression(std::string_view, int) override {}
    void OnDesignEvent(const std::string&) override {}
    void OnDesignEvent(const std::string&, float) override {}
};

// What the main scene gives its screens, on the currency world's canvas: the
// shipped English texts, a signal bus with the flow's signals (each firing is
// noted in `fired`), the player data over an in-memory store, game settings
// with three worlds of three levels, the level manager, the world controller,
// the currency controller, timers, and the publisher SDK simulator behind the
// ads mediator with adverts that end at once.
struct GameScreensWorld : currency_testing::CurrencyWorld {
    engine::SignalBus& bus = engine::SignalBusInstaller::Install(container);
    engine::PreferencesStore preferences;
    engine::Localization localization;
    game::KestrixSdk sdk{t.runtime};
    game::Settings gameSettings;
    game::LevelManagementSettings levelSettings;
    std::vector<std::string> fired;
    game::DataModel* dataModel = nullptr;
    game::AbstractLevelManagementController* levels = nullptr;
    game::WorldController* worlds = nullptr;
    game::CurrencyController* currencyController = nullptr;
    game::KestrixMediator* mediator = nullptr;

    GameScreensWorld() {
        engine::ContentErrors problems;
        localization.Load(t.runtime.Content(), engine::Localization::kDefaultTable, problems);
        sdk.SetAdvertSeconds(0.f, 0.f);
        DeclareSignals();
        for (const char* title : {"City", "Desert", "Snow"}) {
            game::WorldStylingModel world;
            world.title = title;
            world.accentColor = {0.2f, 0.6f, 1.f, 1.f};
            gameSettings.worlds.push_back(world);
        }
        gameSettings.levelsPerWorld = {3};
        gameSettings.reviveRvDuration = 6.f;
        gameSettings.reviveShowNoThanksDelay = 3.f;
        container.BindInstance(gameSettings);
        container.BindInstance(preferences);
        container.BindInstance(levelSettings);
        levelSettings.orderedLevels.emplace_back("scenes/Level 1");
        container.Bind<game::AbstractProgressionHandler>().FromInstance(
            t.Create("Progression").AddComponent<SilentProgressionHandler>());
        container.Bind<engine::Timer>().FromNewComponentOnNewGameObject().AsTransient();
        BindDataModel();
        auto& manager =
            container.InstantiateComponentOnNewGameObject<game::DefaultLevelManagementController>();
        container.Bind<game::AbstractLevelManagementController, game::DefaultLevelManagementController>()
            .To<game::DefaultLevelManagementController>()
            .FromInstance(manager);
        levels = &manager;
        worlds = &container.InstantiateComponentOnNewGameObject<game::WorldController>();
        container.BindInstance(*worlds);
        mediator = &container.InstantiateComponentOnNewGameObject<game::KestrixMediator>();
        container.BindInstance(*mediator);
        currencyController = &container.InstantiateComponentOnNewGameObject<game::CurrencyController>();
        container.BindInstance(*currencyController);
        errors.clear();
    }
    ~GameScreensWorld() override { t.runtime.Scenes().UnloadAll(); }

    void DeclareSignals() {
        bus.Declare<game::PlaySignal>();
        bus.Declare<game::ContinueSignal>();
        bus.Declare<game::RetrySignal>();
        bus.Declare<game::ReviveSignal>();
        bus.Subscribe<game::PlaySignal>([this] { fired.push_back("Play"); });
        bus.Subscribe<game::ContinueSignal>([this] { fired.push_back("Continue"); });
        bus.Subscribe<game::RetrySignal>([this] { fired.push_back("Retry"); });
        bus.Subscribe<game::ReviveSignal>([this] { fired.push_back("Revive"); });
    }

    void BindDataModel() {
        auto& object = t.Create("Data Model");
        object.SetActive(false);
        dataModel = &object.AddComponent<game::DataModel>();
        dataModel->SetPreferences(preferences);
        object.SetActive(true);
        container.BindInstance(*dataModel);
    }

    // A label under `parent`.
    engine::Text& MakeLabel(const std::string& name, engine::GameObject& parent) {
        return MakeRect(name, &parent, {600.f, 100.f}).AddComponent<engine::Text>();
    }
    // A button (with an image) under `parent`.
    engine::Button& MakeButton(const std::string& name, engine::GameObject& parent) {
        auto& object = MakeRect(name, &parent, {400.f, 120.f});
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>();
    }
    // A nested screen with one 0.3 s scale element, hidden.
    game::ScreenController& MakeNestedScreen(const std::string& name, engine::GameObject& parent) {
        auto& object = MakeRect(name, &parent, {800.f, 300.f});
        AddElement(object, name + " Element").scaledTime = false;
        object.SetActive(false);
        return FinishScreen(object);
    }

    // A screen under the canvas, hidden, given its parts by `setup` and injected
    // as the main scene's context does.
    template <typename Screen>
    Screen& MakeScreen(const std::string& name,
                       const std::function<void(engine::GameObject&, Screen&)>& setup) {
        auto& object = MakeRect(name, nullptr, {1080.f, 1920.f});
        object.SetActive(false);
        auto& screen = object.AddComponent<Screen>();
        setup(object, screen);
        container.InjectGameObject(object);
        container.BindInstance(screen);
        return screen;
    }

    void Tap(engine::Button& button) const { button.Click(); }
};

}  // namespace screens_testing
