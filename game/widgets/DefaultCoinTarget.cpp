/*
 * Registers the default coin target by name, without fields of its own.
 */
#include "game/widgets/DefaultCoinTarget.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void DefaultCoinTarget::Register(engine::TypeRegistry& types) {
    types.Component<DefaultCoinTarget>("DefaultCoinTarget");
}

}  // namespace game
