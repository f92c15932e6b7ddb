/*
 * Registers the component by name, together with the fields that the inherited RegisterFields
 * adds.
 */
#include "game/widgets/BonusCurrencyView.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game {

void BonusCurrencyView::Register(engine::TypeRegistry& types) {
    auto type = types.Component<BonusCurrencyView>("BonusCurrencyView");
    RegisterFields(type);
}

}  // namespace game
