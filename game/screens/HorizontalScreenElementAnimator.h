#pragma once

#include <string_view>

#include "game/screens/DirectionalMoveScreenElementAnimator.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

enum class HorizontalDirections { Left = 0, Right = 1 };

// "Horizontal Move": slides the element in from one side of the screen to its
// shown place and out to a side. Left is one element width left of x = 0,
// Right one element width beyond the canvas' width.
class HorizontalScreenElementAnimator
    : public DirectionalMoveScreenElementAnimator<HorizontalDirections, HorizontalDirections::Right> {
  public:
    static constexpr std::string_view Title = "Horizontal Move";

    using Directions = HorizontalDirections;

    HorizontalScreenElementAnimator()
        : DirectionalMoveScreenElementAnimator(Axis::X, Directions::Left, Directions::Right) {}

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
