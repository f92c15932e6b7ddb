/*
 * Builds the context for a whole run: the constructor creates the container, binds the run-long
 * objects and two start-up values into it, and LoadScene hands that same container to the scene
 * loader.
 */
#include "game/flow/ProjectContext.h"

#include "engine/di/Container.h"
#include "engine/di/SceneLoader.h"
#include "engine/services/PreferencesStore.h"
#include "game/tooling/DebugOptions.h"

namespace game {

ProjectContext::ProjectContext(engine::PreferencesStore& preferences, Options options)
    : preferences_(preferences),
      options_(std::move(options)),
      container_(std::make_unique<engine::Container>(nullptr, nullptr, "Project")),
      debugOptions_(std::make_unique<DebugOptions>(preferences)) {
    container_->BindInstance(preferences_);
    container_->BindInstance(*this);
    container_->BindInstance(*debugOptions_);
    // Read from options_, since the parameter has already been moved from.
    container_->Bind<std::filesystem::path>().WithId("DataDirectory").FromValue(options_.dataDirectory);
    container_->Bind<std::optional<int>>().WithId("StartLevelIndex").FromValue(options_.startLevelIndex);
}

// Defined here because the unique_ptr members need the complete Container and DebugOptions types
// to delete them.
ProjectContext::~ProjectContext() = default;

std::shared_ptr<engine::SceneOperation> ProjectContext::LoadScene(int buildIndex,
                                                                  engine::LoadSceneMode mode) {
    return engine::SceneLoader(container_.get()).LoadSceneAsync(buildIndex, mode);
}

}  // namespace game
