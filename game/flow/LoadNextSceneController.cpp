/*
 * Starts a coroutine that loads the main scene additively, makes it the active one and then
 * destroys its own game object. The load goes through the project context when one is bound, and
 * through a fresh SceneLoader otherwise. One frame passes between the load request and the lookup
 * by name, and another before the object goes.
 */
#include "game/flow/LoadNextSceneController.h"

#include "engine/scene/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/di/SceneLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/flow/ProjectContext.h"

namespace game {

void LoadNextSceneController::Inject(engine::Injector& in) {
    projectContext = in.TryResolve<ProjectContext>();
}

void LoadNextSceneController::Start() {
    StartTask(HandOver());
}

engine::Task LoadNextSceneController::HandOver() {
    auto operation =
        projectContext
            ? projectContext->LoadScene(kMainSceneBuildIndex, engine::LoadSceneMode::Additive)
            : engine::SceneLoader().LoadSceneAsync(kMainSceneBuildIndex, engine::LoadSceneMode::Additive);
    co_await engine::NextFrame{};
    engine::SceneManager& scenes = engine::Runtime::Current()->Scenes();
    if (engine::Scene* main = scenes.GetSceneByName(kMainSceneName)) {
        scenes.SetActiveScene(*main);
    } else if (operation->IsDone()) {
        engine::Log::Error("LoadNextSceneController",
                           "the scene \"" + std::string(kMainSceneName) +
                               "\" did not load: " + engine::FormatErrors(operation->Errors()));
    }
    co_await engine::NextFrame{};
    // This comes last because the coroutine was started on a component of the very object it
    // destroys.
    engine::Runtime::Current()->Destroy(gameObject());
}

void LoadNextSceneController::Register(engine::TypeRegistry& types) {
    types.Component<LoadNextSceneController>("LoadNextSceneController");
}

}  // namespace game
