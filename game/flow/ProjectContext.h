#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/SceneManager.h"

namespace engine {
class Container;
class PreferencesStore;
}  // namespace engine

namespace game {

class DebugOptions;

// What the application hands the game for the whole run, and the context above every scene: the
// player's preferences store, the data directory and the development switches. The start-up scene
// and the main scene are loaded as its children, so every container reaches these bindings:
//   engine::PreferencesStore, ProjectContext, DebugOptions,
//   std::filesystem::path "DataDirectory", std::optional<int> "StartLevelIndex" (`--level`).
class ProjectContext {
  public:
    struct Options {
        std::filesystem::path dataDirectory;
        // Keep the engine log on after the composition root starts (`--log`).
        bool keepLog = false;
        // Start the run at this entry of the level list (`--level`): the saved level counters move
        // there and play goes on from it as usual.
        std::optional<int> startLevelIndex;
    };

    ProjectContext(engine::PreferencesStore& preferences, Options options);
    ~ProjectContext();
    ProjectContext(const ProjectContext&) = delete;
    ProjectContext& operator=(const ProjectContext&) = delete;

    engine::Container& GetContainer() const { return *container_; }
    engine::PreferencesStore& Preferences() const { return preferences_; }
    const Options& GetOptions() const { return options_; }
    DebugOptions& GetDebugOptions() const { return *debugOptions_; }

    // Loads a scene of the build as a child context of this one (reloading build index 0 in
    // single mode restarts the game).
    std::shared_ptr<engine::SceneOperation> LoadScene(int buildIndex, engine::LoadSceneMode mode);

  private:
    engine::PreferencesStore& preferences_;
    Options options_;
    std::unique_ptr<engine::Container> container_;
    std::unique_ptr<DebugOptions> debugOptions_;
};

}  // namespace game
