#include "game/GameTypes.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& /*types*/) {}

}  // namespace game
