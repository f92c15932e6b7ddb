/*
 * Adds the pressable button to the type registry under its name.
 */
#include "game/widgets/ResponsiveButton.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void ResponsiveButton::Register(engine::TypeRegistry& types) {
    types.Component<ResponsiveButton>("ResponsiveButton");
}

}  // namespace game
