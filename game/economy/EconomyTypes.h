#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Content names of the economy: CurrencySettings, CurrencyController and
// UpgradeController. The settings' punch force curve needs the helpers' types.
void RegisterEconomyTypes(engine::TypeRegistry& types);

}  // namespace game
