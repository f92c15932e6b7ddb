#pragma once

#include <string_view>

#include "game/screens/DirectionalMoveScreenElementAnimator.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

enum class VerticalDirections { Up = 0, Down = 1 };

// "Vertical Move": slides the element in from above or below the screen to its
// shown place and out again. Up is one element height above the top edge,
// Down one element height below the canvas' height.
class VerticalScreenElementAnimator
    : public DirectionalMoveScreenElementAnimator<VerticalDirections, VerticalDirections::Down> {
  public:
    static constexpr std::string_view Title = "Vertical Move";

    using Directions = VerticalDirections;

    VerticalScreenElementAnimator()
        : DirectionalMoveScreenElementAnimator(Axis::Y, Directions::Up, Directions::Down) {}

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
