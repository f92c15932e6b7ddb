/*
 * Binds the game controller, a list of enemies found in the loaded scenes and a state machine,
 * each as a single instance.
 */
#include "game/flow/GameControllerInstaller.h"

#include <vector>

#include "engine/di/Container.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/flow/GameController.h"
#include "game/statemachine/StateMachineController.h"

namespace game {

void GameControllerInstaller::InstallBindings(engine::Container& container) {
    // NonLazy creates the controller without waiting for a request; it drives the game itself, so
    // nothing else here would ask for it.
    container.Bind<GameController>().FromNewComponentOnNewGameObject().AsSingle().NonLazy();
    container.Bind<std::vector<ComputerPlayerController*>>()
        .FromMethod([](engine::Injector&) {
            return engine::Runtime::Current()->Scenes().FindObjectsOfType<ComputerPlayerController>();
        })
        .AsSingle();
    container.Bind<StateMachineController>().FromNewComponentOnNewGameObject().AsSingle();
}

}  // namespace game
