#include "app/TypeRegistration.h"

#include "engine/scene/ContentLibrary.h"
#include "engine/scene/TypeRegistry.h"
#include "game/GameTypes.h"

namespace app {

void RegisterAllTypes(engine::TypeRegistry& types, engine::ContentLibrary& /*content*/) {
    game::RegisterGameTypes(types);
}

}  // namespace app
