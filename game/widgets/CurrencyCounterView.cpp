/*
 * Adds the counter to the type registry under its own name, with its base's registered fields.
 */
#include "game/widgets/CurrencyCounterView.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game {

void CurrencyCounterView::Register(engine::TypeRegistry& types) {
    auto type = types.Component<CurrencyCounterView>("CurrencyCounterView");
    RegisterFields(type);
}

}  // namespace game
