#include "game/input/TouchEventProvider.h"

namespace game {

void TouchEventProvider::OnPointerDown(const engine::PointerEvent&) {
    PointerDown();
}

}  // namespace game
