/*
 * Binds what an enemy's controller and states ask for when they are injected, on top of the shared
 * character bindings. The controller and the follower are taken from the root object, the state
 * machine is one shared instance, and the states are created per request.
 */
#include "game/enemies/ComputerPlayerInstaller.h"

#include <string>

#include "engine/animation/SplineFollower.h"
#include "engine/di/Container.h"
#include "engine/di/ResolveError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/enemies/states/ComputerDieState.h"
#include "game/enemies/states/ComputerIdleState.h"
#include "game/enemies/states/ComputerLookAroundState.h"
#include "game/enemies/states/ComputerLostPlayerState.h"
#include "game/enemies/states/ComputerShootPlayerState.h"
#include "game/enemies/states/ComputerStandAndAimAtPlayerState.h"
#include "game/enemies/states/ComputerWalkState.h"
#include "game/statemachine/StateMachineController.h"

namespace game {

void ComputerPlayerInstaller::InstallBindings(engine::Container& container) {
    PlayerInstaller::InstallBindings(container);
    engine::GameObject& root = gameObject();
    // The enemy is obtained by casting the PlayerController binding, so both types resolve to the
    // same object and cannot drift apart. The base installer therefore has to supply that binding.
    container.Bind<ComputerPlayerController>().FromGetter<PlayerController>([&root](
                                                                                PlayerController& character) {
        auto* enemy = dynamic_cast<ComputerPlayerController*>(&character);
        if (!enemy) {
            throw engine::ResolveError("Character '" + root.Name() +
                                       "' has a ComputerPlayerInstaller but its PlayerController is not a "
                                       "ComputerPlayerController");
        }
        return enemy;
    });
    engine::SplineFollower* follower = root.GetComponent<engine::SplineFollower>();
    // ComputerPlayerController resolves a follower even when it has no patrol path, so one must
    // exist on standing guards too.
    if (!follower) follower = &root.AddComponent<engine::SplineFollower>();
    container.Bind<engine::SplineFollower>().FromInstance(*follower);
    // The controller and its states each resolve this type, and a single instance makes them start
    // and stop states on the same machine.
    container.Bind<StateMachineController>().FromNewComponentOnNewGameObject().AsSingle();
    // A state keeps data between frames, such as whether the enemy is standing, and a fresh object
    // starts that from its defaults. A new state class needs a binding here as well.
    container.Bind<ComputerIdleState>().AsTransient();
    container.Bind<ComputerShootPlayerState>().AsTransient();
    container.Bind<ComputerLookAroundState>().AsTransient();
    container.Bind<ComputerLostPlayerState>().AsTransient();
    container.Bind<ComputerStandAndAimAtPlayerState>().AsTransient();
    container.Bind<ComputerDieState>().AsTransient();
    container.Bind<ComputerWalkState>().AsTransient();
}

void ComputerPlayerInstaller::Register(engine::TypeRegistry& types) {
    types.Component<ComputerPlayerInstaller>("ComputerPlayerInstaller");
}

}  // namespace game
