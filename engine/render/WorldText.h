#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Renderable.h"

namespace engine {

// Text in the world, in its object's local XY plane (or turned to the camera):
// floating hints and labels. Sizes are in world units.
class WorldText : public Renderable {
  public:
    std::string text;
    float fontSize = 1.f;
    Color color = Colors::White;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // Box the text is placed and wrapped in, centred on the object; zero width: no wrapping.
    vec2 boxSize{0.f};
    bool faceCamera = false;

    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    std::optional<Bounds> WorldBounds() const override;
    void Collect(RenderQueue& queue) override;

  private:
    mat4 Placement(const RenderQueue* queue) const;
    void Relayout(Font& font);

    std::vector<GlyphQuad> glyphs_;
    std::string laidOutText_;
    float laidOutSize_ = -1.f;
    vec2 laidOutBox_{-1.f};
    TextAlignment laidOutAlignment_ = TextAlignment::MiddleCenter;
    uint64_t laidOutGeneration_ = 0;
    vec2 box_{0.f};
};

}  // namespace engine
