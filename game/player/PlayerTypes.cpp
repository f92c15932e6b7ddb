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

void RegisterPlayerTypes(engine::TypeRegistry& types) {
    auto player = types.Component<HumanPlayerController>("HumanPlayerController");
    PlayerController::RegisterFields(player)
        .Field("aimTarget", &HumanPlayerController::aimTarget)
        .Field("groundedPosition", &HumanPlayerController::groundedPosition)
        .Field("meleeOverlapSphereControllers", &HumanPlayerController::meleeOverlapSphereControllers)
        .Field("dropOverlapSphereController", &HumanPlayerController::dropOverlapSphereController);
    types.Component<HumanPlayerInstaller>("HumanPlayerInstaller")
        .Field("deadPlayerCollider", &HumanPlayerInstaller::deadPlayerCollider);
    types.Component<HumanPlayerTrackController>("HumanPlayerTrackController");
    types.Component<ColliderController>("ColliderController");
    types.Component<PlayerAnimatorRelay>("PlayerAnimatorRelay");
    types.Component<StateMachineController>("StateMachineController");
    types.Component<OverlapSphereController>("OverlapSphereController")
        .Field("radius", &OverlapSphereController::radius)
        .Field("layerMask", &OverlapSphereController::layerMask);
}

}  // namespace game
