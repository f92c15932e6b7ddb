#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {

// Something drawn over the 3D frame in screen space, after post-processing:
// the UI canvases. The renderer asks every overlay once per frame, in order.
class ScreenOverlay {
  public:
    virtual ~ScreenOverlay() = default;
    virtual void BuildOverlay(DrawList2D& list, vec2 screenSize) = 0;
};

}  // namespace engine
