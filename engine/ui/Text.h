#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextAlignment.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label in the game's font (DejaVu Sans), laid out in its rectangle: size in
// canvas units, alignment, wrapping at spaces. Because a class cannot have a
// member named after itself, its text property is GetText()/SetText().
class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 36.f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.f;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value; }
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment value) { alignment = value; }

    void Populate(const GraphicContext& context) override;

  private:
    struct LaidOut {
        std::string text;
        float size = -1.f;
        vec2 box{-1.f};
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool wrap = false;
        float lineSpacing = 0.f;
        uint64_t fontGeneration = 0;
        bool operator==(const LaidOut&) const = default;
    };

    std::vector<GlyphQuad> glyphs_;
    LaidOut laidOut_;
};

}  // namespace engine
