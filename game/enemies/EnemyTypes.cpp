#include "game/enemies/EnemyTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/enemies/ComputerPlayerController.h"

namespace game {

void RegisterEnemyTypes(engine::TypeRegistry& types) {
    types.Component<ComputerPlayerController>("ComputerPlayerController");
}

}  // namespace game
