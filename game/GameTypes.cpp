#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/flow/DataModel.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& types) {
    types.Component<DataModel>("DataModel");
}

}  // namespace game
