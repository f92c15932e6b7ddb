/*
 * Starts scene loads through the current runtime's scene manager, by name or build index. Both
 * overloads pass a hook made by Installing, which builds the scene's context once the scene exists
 * but before it activates.
 */
#include "engine/di/SceneLoader.h"

#include "engine/scene/Runtime.h"

namespace engine {

SceneManager::BeforeActivate SceneLoader::Installing(SceneContext::Bindings extraBindings) const {
    // Captures the parent pointer and the bindings by value, not this, so the loader itself may be
    // gone when the hook runs.
    return [parent = parent_, extra = std::move(extraBindings)](Scene& scene) {
        SceneContext::Install(scene, parent, extra);
    };
}

std::shared_ptr<SceneOperation> SceneLoader::LoadSceneAsync(const std::string& name, LoadSceneMode mode,
                                                            SceneContext::Bindings extraBindings) {
    return Runtime::Current()->Scenes().LoadSceneAsync(name, mode, Installing(std::move(extraBindings)));
}

std::shared_ptr<SceneOperation> SceneLoader::LoadSceneAsync(int buildIndex, LoadSceneMode mode,
                                                            SceneContext::Bindings extraBindings) {
    return Runtime::Current()->Scenes().LoadSceneAsync(buildIndex, mode,
                                                       Installing(std::move(extraBindings)));
}

}  // namespace engine
