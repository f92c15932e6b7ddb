#pragma once

#include <string_view>

#include "game/screens/AbstractMoveScreenElementAnimator.h"

namespace game {

// "Vertical Move": slides the element in from above or below the screen to its
// shown place and out again. Up is one element height above the top edge,
// Down one element height below the canvas' height.
class VerticalScreenElementAnimator : public AbstractMoveScreenElementAnimator {
  public:
    static constexpr std::string_view Title = "Vertical Move";

    enum class Directions { Up = 0, Down = 1 };

    // Authored.
    Directions showFrom = Directions::Up;
    Directions hideTo = Directions::Down;

    VerticalScreenElementAnimator() : AbstractMoveScreenElementAnimator(Axis::Y) {}

    // The off-screen anchored position for a direction, now.
    engine::vec2 GetDirectionPosition(Directions direction) const;

    static void Register(engine::TypeRegistry& types);

  protected:
    engine::vec2 ShowFromPosition() const override { return GetDirectionPosition(showFrom); }
    engine::vec2 HideToPosition() const override { return GetDirectionPosition(hideTo); }
};

}  // namespace game
