/*
 * Registers the component by name; its behaviour comes from the CoinTarget template.
 */
#include "game/widgets/BonusCoinTarget.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void BonusCoinTarget::Register(engine::TypeRegistry& types) {
    types.Component<BonusCoinTarget>("BonusCoinTarget");
}

}  // namespace game
