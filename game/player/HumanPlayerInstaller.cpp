/*
 * Fills the player's container with what the player's code resolves from it. The shared character
 * bindings go in first, then the body that follows the player, the components already on the
 * prefab, the state machine and finally the states. Factories can run after InstallBindings has
 * returned, so their lambdas capture copies and not references to its locals. A player without its
 * controller or track component ends the install with a ResolveError that carries the player's
 * name.
 */
#include "game/player/HumanPlayerInstaller.h"

#include "engine/di/Container.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/HumanPlayerTrackController.h"
#include "game/player/states/AirMeleeState.h"
#include "game/player/states/BalanceState.h"
#include "game/player/states/BalanceStateInstaller.h"
#include "game/player/states/ClimbLadderState.h"
#include "game/player/states/CoverMoveState.h"
#include "game/player/states/DeadState.h"
#include "game/player/states/DefaultMoveState.h"
#include "game/player/states/DefaultMoveStateInstaller.h"
#include "game/player/states/EdgeHangState.h"
#include "game/player/states/EdgeHangStateInstaller.h"
#include "game/player/states/IdleState.h"
#include "game/player/states/MeleeState.h"
#include "game/player/states/PlayerCoverMoveStateInstaller.h"
#include "game/player/states/SlideState.h"
#include "game/player/states/SwingState.h"
#include "game/player/states/ThrowState.h"
#include "game/player/states/VaultState.h"
#include "game/player/states/WarmUpState.h"
#include "game/player/states/ZiplineState.h"
#include "game/statemachine/StateMachineController.h"

namespace game {

namespace {

// The copy hangs under the level's runtime root instead of the player, so it doesn't inherit the
// player's transform. The scene owns it; callers get a reference to the Rigidbody found on the
// copy or below it.
engine::Rigidbody& MakeDeadPlayerCollider(engine::Injector& in, const engine::Prefab& prefab,
                                          const std::string& owner) {
    engine::InstantiateOptions options;
    options.parent = &in.Resolve<LevelController>().RuntimeGeneratedRootTransform();
    engine::GameObject& copy = in.GetContainer().InstantiatePrefab(prefab, options);
    auto* body = copy.GetComponentInChildren<engine::Rigidbody>(true);
    if (!body) {
        throw engine::ResolveError("The 'deadPlayerCollider' template '" + prefab.Path() + "' of " + owner +
                                   " has no Rigidbody");
    }
    return *body;
}

// The throw state, and the point above the player's head where a throwable rides (the child
// "Throwable Container"; without one the throw holds it at the player's own position).
void BindThrowState(engine::Container& container, engine::GameObject& root) {
    // The id keeps this Transform apart from other Transform bindings. The binding is optional, so
    // whoever resolves it has to accept that it may be absent.
    if (engine::Transform* hands = root.transform().Find("Throwable Container"))
        container.Bind<engine::Transform>().WithId("Throwable Container").FromInstance(*hands);
    container.Bind<ThrowState>().AsTransient();
}

}  // namespace

void HumanPlayerInstaller::InstallBindings(engine::Container& container) {
    PlayerInstaller::InstallBindings(container);
    engine::GameObject& root = gameObject();
    // With no prefab authored nothing is bound under this id, and the install goes on.
    if (deadPlayerCollider) {
        const engine::Prefab prefab = deadPlayerCollider;
        const std::string owner = root.Name();
        // Cached, so everyone who resolves the id shares one body; without it each resolve would
        // instantiate another copy.
        container.Bind<engine::Rigidbody>()
            .WithId("Dead Player Collider")
            .FromMethod([prefab, owner](engine::Injector& in) -> engine::Rigidbody& {
                return MakeDeadPlayerCollider(in, prefab, owner);
            })
            .AsCached()
            .NonLazy();
    }
    // The lookup goes by the base class, so a root with a different kind of PlayerController fails
    // the cast and ends in the same error as a root with none.
    auto* player = dynamic_cast<HumanPlayerController*>(root.GetComponent<PlayerController>());
    if (!player) throw engine::ResolveError("Player '" + root.Name() + "' has no HumanPlayerController");
    container.Bind<HumanPlayerController>().FromInstance(*player);
    // Unlike the controller, which must sit on the root itself, the track component may also sit
    // on a child.
    auto* track = root.GetComponentInChildren<HumanPlayerTrackController>(true);
    if (!track) throw engine::ResolveError("Player '" + root.Name() + "' has no HumanPlayerTrackController");
    container.Bind<HumanPlayerTrackController>().FromInstance(*track);

    // The machine lives under the player, so it never outlasts the states its container owns.
    engine::Transform* parent = &root.transform();
    // Cached, because the controller and the states must talk to the same machine; a second one
    // would keep a current state of its own.
    container.Bind<StateMachineController>()
        .FromMethod([parent](engine::Injector& in) -> StateMachineController& {
            auto& machine = in.GetContainer().InstantiateComponentOnNewGameObject<StateMachineController>();
            machine.transform().SetParent(parent, false);
            return machine;
        })
        .AsCached();

    // Transient, so no state starts with fields left over from an earlier run. The four states
    // bound through a sub-container get their helpers from their own installer, which keeps those
    // bindings out of the player's container.
    container.Bind<DefaultMoveState>().FromSubContainer<DefaultMoveStateInstaller>().AsTransient();
    container.Bind<DeadState>().AsTransient();
    container.Bind<IdleState>().AsTransient();
    container.Bind<MeleeState>().AsTransient();
    container.Bind<AirMeleeState>().AsTransient();
    container.Bind<VaultState>().AsTransient();
    container.Bind<SlideState>().AsTransient();
    container.Bind<SwingState>().AsTransient();
    container.Bind<ZiplineState>().AsTransient();
    container.Bind<WarmUpState>().AsTransient();
    container.Bind<CoverMoveState>().FromSubContainer<PlayerCoverMoveStateInstaller>().AsTransient();
    container.Bind<ClimbLadderState>().AsTransient();
    container.Bind<EdgeHangState>().FromSubContainer<EdgeHangStateInstaller>().AsTransient();
    container.Bind<BalanceState>().FromSubContainer<BalanceStateInstaller>().AsTransient();
    BindThrowState(container, root);
}

// The string is the field's name in the registry and is separate from the C++ member, so renaming
// one doesn't rename the other.
void HumanPlayerInstaller::Register(engine::TypeRegistry& types) {
    types.Component<HumanPlayerInstaller>("HumanPlayerInstaller")
        .Field("deadPlayerCollider", &HumanPlayerInstaller::deadPlayerCollider);
}

}  // namespace game
