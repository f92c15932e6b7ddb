#pragma once

#include <string_view>

#include "game/screens/AbstractMoveScreenElementAnimator.h"

namespace game {

// "Horizontal Move": slides the element in from one side of the screen to its
// shown place and out to a side. Left is one element width left of x = 0,
// Right one element width beyond the canvas' width.
class HorizontalScreenElementAnimator : public AbstractMoveScreenElementAnimator {
  public:
    static constexpr std::string_view Title = "Horizontal Move";

    enum class Directions { Left = 0, Right = 1 };

    // Authored.
    Directions showFrom = Directions::Left;
    Directions hideTo = Directions::Right;

    HorizontalScreenElementAnimator() : AbstractMoveScreenElementAnimator(Axis::X) {}

    // The off-screen anchored position for a direction, now.
    engine::vec2 GetDirectionPosition(Directions direction) const;

    static void Register(engine::TypeRegistry& types);

  protected:
    engine::vec2 ShowFromPosition() const override { return GetDirectionPosition(showFrom); }
    engine::vec2 HideToPosition() const override { return GetDirectionPosition(hideTo); }
};

}  // namespace game
