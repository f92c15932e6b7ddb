#pragma once

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

// Sizes the move animators place their off-screen positions by. Before the
// first layout a rectangle's size is its size delta, and a canvas' size the
// screen's.
class ElementMetrics {
  public:
    static engine::vec2 RectSize(const engine::RectTransform& rect);
    // The canvas' size in canvas units (the screen's size when there is no canvas).
    static engine::vec2 CanvasSize(const engine::Canvas* canvas);
};

}  // namespace game
