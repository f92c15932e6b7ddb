/*
 * Forwards each pointer down to the PointerDown event, dropping the pointer's details, so
 * listeners learn only that it happened.
 */
#include "game/input/TouchEventProvider.h"

#include "engine/scene/TypeRegistry.h"

namespace game {

void TouchEventProvider::OnPointerDown(const engine::PointerEvent&) {
    PointerDown();
}

void TouchEventProvider::Register(engine::TypeRegistry& types) {
    types.Component<TouchEventProvider>("TouchEventProvider");
}

}  // namespace game
