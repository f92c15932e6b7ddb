/*
 * Makes the human player's component types and the helpers they share known to the type registry,
 * by handing it to the static Register of one class after another.
 */
#include "game/player/PlayerTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/helpers/OverlapSphereController.h"
#include "game/player/ColliderController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/HumanPlayerInstaller.h"
#include "game/player/HumanPlayerTrackController.h"
#include "game/player/PlayerAnimatorRelay.h"
#include "game/statemachine/StateMachineController.h"

namespace game {

// The shared bases PlayerController and PlayerInstaller are not registered here; a concrete
// character type adds the base's authored fields through PlayerController::RegisterFields.
void RegisterPlayerTypes(engine::TypeRegistry& types) {
    HumanPlayerController::Register(types);
    HumanPlayerInstaller::Register(types);
    HumanPlayerTrackController::Register(types);
    ColliderController::Register(types);
    PlayerAnimatorRelay::Register(types);
    StateMachineController::Register(types);
    OverlapSphereController::Register(types);
}

}  // namespace game
