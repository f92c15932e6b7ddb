/*
 * Writes the reward button's multiplier label, so 3 reads "x3", and registers that label after the
 * base's fields; without a label nothing is written.
 */
#include "game/widgets/CurrencyRvButton.h"

#include <string>

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace game {

void CurrencyRvButton::SetMultiplier(int value) const {
    if (multiplier) multiplier->SetText("x" + std::to_string(value));
}

void CurrencyRvButton::Register(engine::TypeRegistry& types) {
    auto type = types.Component<CurrencyRvButton>("CurrencyRvButton");
    RegisterFields(type).Field("multiplier", &CurrencyRvButton::multiplier);
}

}  // namespace game
