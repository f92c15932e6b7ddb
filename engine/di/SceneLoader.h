#pragma once

#include <memory>
#include <string>

#include "engine/di/SceneContext.h"
#include "engine/scene/SceneManager.h"

namespace engine {

class Container;

// Loads scenes with a context: the new scene's container is a child of
// `parent` (none: a top-level context) and receives `extraBindings` before the
// scene's own installers run, so a loader can hand a level its per-load values.
// The parent container must outlive the scenes it loads.
class SceneLoader {
  public:
    explicit SceneLoader(Container* parent = nullptr) : parent_(parent) {}

    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Additive,
                                                   SceneContext::Bindings extraBindings = {});
    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Additive,
                                                   SceneContext::Bindings extraBindings = {});

  private:
    SceneManager::BeforeActivate Installing(SceneContext::Bindings extraBindings) const;

    Container* parent_;
};

}  // namespace engine
