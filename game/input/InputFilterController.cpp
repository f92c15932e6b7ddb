/*
 * Keeps the ids of the fingers pressed on the surface in a set, so a repeated down or an up for an
 * unknown finger changes nothing.
 */
#include "game/input/InputFilterController.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void InputFilterController::OnPointerDown(const engine::PointerEvent& event) {
    pressedFingers.insert(event.fingerId);
}

void InputFilterController::OnPointerUp(const engine::PointerEvent& event) {
    pressedFingers.erase(event.fingerId);
}

void InputFilterController::OnDisable() {
    pressedFingers.clear();
}

void InputFilterController::Register(engine::TypeRegistry& types) {
    types.Component<InputFilterController>("InputFilterController");
}

}  // namespace game
