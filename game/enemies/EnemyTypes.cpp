#include "game/enemies/EnemyTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/enemies/ComputerPlayerInstaller.h"
#include "game/enemies/ComputerViewConeView.h"
#include "game/widgets/TutorialView.h"

namespace game {

void RegisterEnemyTypes(engine::TypeRegistry& types) {
    auto enemy = types.Component<ComputerPlayerController>("ComputerPlayerController");
    PlayerController::RegisterFields(enemy)
        .Field("crouchWhenPlayerOutOfReach", &ComputerPlayerController::crouchWhenPlayerOutOfReach)
        .Field("splinePath", &ComputerPlayerController::splinePath)
        .Field("eyePosition", &ComputerPlayerController::eyePosition)
        .Field("currencySpawnPosition", &ComputerPlayerController::currencySpawnPosition)
        .Field("tutorialView", &ComputerPlayerController::tutorialView);
    types.Component<ComputerPlayerInstaller>("ComputerPlayerInstaller");
    ComputerViewConeView::Register(types);
}

}  // namespace game
