/*
 * Adds the balance counter to the type registry, with its base's registered fields.
 */
#include "game/widgets/CurrencyView.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game {

void CurrencyView::Register(engine::TypeRegistry& types) {
    auto type = types.Component<CurrencyView>("CurrencyView");
    RegisterFields(type);
}

}  // namespace game
