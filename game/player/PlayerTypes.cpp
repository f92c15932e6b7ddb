#include "game/player/PlayerTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/player/HumanPlayerController.h"

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& types) {
    types.Component<HumanPlayerController>("HumanPlayerController");
}

}  // namespace game
