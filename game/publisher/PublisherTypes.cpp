#include "game/publisher/PublisherTypes.h"

#include "game/publisher/AbTestController.h"
#include "game/publisher/KestrixMediator.h"

namespace game {

void RegisterPublisherTypes(engine::TypeRegistry& types) {
    KestrixMediator::Register(types);
    AbTestController::Register(types);
}

}  // namespace game
