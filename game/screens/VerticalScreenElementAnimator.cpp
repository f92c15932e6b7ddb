/*
 * Registers the vertical slide through the shared RegisterSlide helper, passing Up along with both
 * directions' content names.
 */
#include "game/screens/VerticalScreenElementAnimator.h"

namespace game {

void VerticalScreenElementAnimator::Register(engine::TypeRegistry& types) {
    RegisterSlide<VerticalScreenElementAnimator>(types, "VerticalScreenElementAnimator", Directions::Up, "Up",
                                                 "Down");
}

}  // namespace game
