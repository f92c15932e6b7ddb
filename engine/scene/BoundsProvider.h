#pragma once

#include "engine/core/Math.h"

namespace engine {

// Implemented by components that draw something in the world (mesh renderers,
// particle renderers, sprites): where it is, as a world-space axis-aligned box,
// and what kind of renderer it is. Code that measures an object's visual
// extent asks every BoundsProvider of a tree, without knowing how drawing works.
class BoundsProvider {
  public:
    enum class RendererKind { Mesh, Particles, Other };

    virtual ~BoundsProvider() = default;

    // The corners of the world-space box around what is drawn.
    virtual void GetWorldBounds(vec3& min, vec3& max) const = 0;
    virtual RendererKind Kind() const = 0;
};

}  // namespace engine
