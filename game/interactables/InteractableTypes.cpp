#include "game/interactables/InteractableTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/interactables/FinishController.h"

namespace game {

void RegisterInteractableTypes(engine::TypeRegistry& types) {
    types.Component<FinishController>("FinishController")
        .Field("spawnCurrencyPosition", &FinishController::spawnCurrencyPosition);
}

}  // namespace game
