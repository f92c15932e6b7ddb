#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Bounds.h"
#include "engine/scene/BoundsProvider.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderQueue;

// Base of every component that draws into the world: mesh, line, sprite, text
// and particle renderers. While active and enabled it is known to the
// renderer, which asks it once per frame to add what it draws. It reports its
// world box to code that measures objects (particle renderers say what they are,
// so that measuring can leave them out).
class Renderable : public Component, public BoundsProvider {
  public:
    // The world-space box around what it draws, or none when it draws nothing.
    virtual std::optional<Bounds> WorldBounds() const = 0;
    // WorldBounds, or an empty box at the object's position when it draws nothing.
    void GetWorldBounds(vec3& min, vec3& max) const override;
    RendererKind Kind() const override { return RendererKind::Other; }
    // CPU side of the frame: add draws to the queue (after culling against it).
    virtual void Collect(RenderQueue& queue) = 0;

    // Subclasses that override these must call them.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
