/*
 * Makes the otherwise empty marker component known to the type registry by name.
 */
#include "game/flow/BootstrapperController.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void BootstrapperController::Register(engine::TypeRegistry& types) {
    types.Component<BootstrapperController>("BootstrapperController");
}

}  // namespace game
