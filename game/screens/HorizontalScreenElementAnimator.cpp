/*
 * Registers the horizontal slide component under its type name, passing Left and the names of both
 * directions.
 */
#include "game/screens/HorizontalScreenElementAnimator.h"

namespace game {

void HorizontalScreenElementAnimator::Register(engine::TypeRegistry& types) {
    RegisterSlide<HorizontalScreenElementAnimator>(types, "HorizontalScreenElementAnimator", Directions::Left,
                                                   "Left", "Right");
}

}  // namespace game
