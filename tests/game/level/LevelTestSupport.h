#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/services/PreferencesStore.h"
#include "game/level/AbstractGeneratedLevel.h"
#include "game/level/AbstractLevel.h"
#include "game/level/DefaultLevelManagementController.h"
#include "game/level/LevelManagementSettings.h"
#include "game/publisher/AbstractProgressionHandler.h"
#include "game/shared/LevelFinishedSignal.h"
#include "game/shared/LevelResetSignal.h"
#include "game/shared/LevelStartSignal.h"
#include "support/TestRuntime.h"

namespace game::testing {

// Every log line written while it lives, as "[Owner] message".
class LogLines {
  public:
    LogLines() : wasEnabled_(engine::Log::Enabled()) {
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this](engine::Log::Level, const std::string& line) { lines_.push_back(line); });
    }
    ~LogLines() {
        engine::Log::SetSink({});
        engine::Log::SetEnabled(wasEnabled_);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const {
        for (const auto& line : lines_) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

  private:
    bool wasEnabled_;
    std::vector<std::string> lines_;
};

// Records the progression events a level reports, in order.
class RecordingProgressionHandler : public AbstractProgressionHandler {
  public:
    struct Event {
        std::string level;
        int status;
    };
    std::vector<Event> events;
    std::vector<std::string> designEvents;

    using AbstractProgressionHandler::OnLevelProgression;
    void OnLevelProgression(std::string_view levelNameAndIndex, int status) override {
        events.push_back({std::string(levelNameAndIndex), status});
    }
    void OnDesignEvent(const std::string& name) override { designEvents.push_back(name); }
    void OnDesignEvent(const std::string& name, float) override { designEvents.push_back(name); }
};

// A generated level for lists that mix them in.
class TestGeneratedLevel : public AbstractGeneratedLevel {
  public:
    explicit TestGeneratedLevel(std::string name) : AbstractGeneratedLevel(std::move(name)) {}
};

// The level manager on its own: a runtime with a scene, a main container with a signal bus, the
// authored list and an in-memory preferences store.
struct LevelManagementFixture {
    engine::PreferencesStore preferences;
    LevelManagementSettings settings;
    testing_support::TestRuntime t;
    engine::Container container{nullptr, &t.scene, "Main"};
    RecordingProgressionHandler* progression = nullptr;

    LevelManagementFixture() {
        engine::SignalBusInstaller::Install(container);
        container.BindInstance(preferences);
        container.BindInstance(settings);
        auto& handler = t.Create("Progression").AddComponent<RecordingProgressionHandler>();
        progression = &handler;
        container.Bind<AbstractProgressionHandler>().FromInstance(handler);
    }
    // The scenes go first: their objects use what the container holds until they are gone.
    ~LevelManagementFixture() { t.runtime.Scenes().UnloadAll(); }
    LevelManagementFixture(const LevelManagementFixture&) = delete;
    LevelManagementFixture& operator=(const LevelManagementFixture&) = delete;

    // Entries "L1".."Ln"; the indices in `firstPlaythroughOnly` are not enabled for later playthroughs.
    void SetLevels(int count, const std::vector<int>& firstPlaythroughOnly = {}) {
        settings.orderedLevels.clear();
        for (int i = 0; i < count; ++i)
            settings.orderedLevels.emplace_back("scenes/L" + std::to_string(i + 1));
        for (int i : firstPlaythroughOnly)
            settings.orderedLevels[static_cast<size_t>(i)].enabledOnSecondPlaythrough = false;
    }

    DefaultLevelManagementController& Create() {
        if (!controller) {
            controller = &container.InstantiateComponentOnNewGameObject<DefaultLevelManagementController>();
            container.Bind<AbstractLevelManagementController, DefaultLevelManagementController>()
                .To<DefaultLevelManagementController>()
                .FromInstance(*controller);
        }
        return *controller;
    }

    DefaultLevelManagementController* controller = nullptr;
};

}  // namespace game::testing
