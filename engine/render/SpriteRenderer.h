#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

// A picture on a quad in its object's local XY plane, centred on the object:
// footprints, decals, world icons. Without a sprite it is a plain colour quad.
class SpriteRenderer : public Renderable {
  public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Colors::White;
    vec2 size{1.f, 1.f};  // local units

    std::optional<Bounds> WorldBounds() const override;
    void Collect(RenderQueue& queue) override;

  private:
    void Corners(vec3 (&out)[4]) const;
};

}  // namespace engine
