/*
 * Calls the Register function of each publisher component in one place. A new component of this
 * adapter has to be added to the list to be registered with them.
 */
#include "game/publisher/PublisherTypes.h"

#include "game/publisher/AbTestController.h"
#include "game/publisher/KestrixMediator.h"
#include "game/publisher/KestrixProgressionHandler.h"
#include "game/publisher/PellumoProgressionHandler.h"

namespace game {

void RegisterPublisherTypes(engine::TypeRegistry& types) {
    KestrixMediator::Register(types);
    AbTestController::Register(types);
    KestrixProgressionHandler::Register(types);
    PellumoProgressionHandler::Register(types);
}

}  // namespace game
