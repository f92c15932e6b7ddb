#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/Texture.h"

namespace engine {

// One laid-out glyph: its box in layout units (y up, the text box's lower-left
// corner at the origin) and its rectangle in the atlas in texels (the atlas may
// grow, so texels rather than 0..1 coordinates stay valid).
struct GlyphQuad {
    vec2 min;
    vec2 max;
    vec2 texelMin;
    vec2 texelMax;
};

struct TextLayoutOptions {
    // Height from the font's descent to its ascent, in layout units.
    float size = 32.f;
    vec2 box{0.f};
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Break lines at spaces to fit the box width.
    bool wrap = true;
    float lineSpacing = 1.f;
};

// A TrueType font drawn through signed distance fields: each glyph is baked
// once, on first use, into a single-channel atlas and stays sharp at any size,
// on screen and in the world. The game's font is DejaVu Sans.
class Font {
  public:
    // How the atlas encodes the edge: distance 0 maps to this value (0..1).
    static constexpr float kEdgeValue = 0.5f;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // nullptr with the reason when the file cannot be read or is no font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string& error);
    // $FISTFALL_FONT when set, else DejaVu Sans from the system's font folder.
    static std::filesystem::path DefaultPath();

    // Appends the glyphs of UTF-8 `text`; characters the font lacks show as '?'.
    void Layout(std::string_view text, const TextLayoutOptions& options, std::vector<GlyphQuad>& out);
    // Width of the widest line and height of all lines, without wrapping.
    vec2 Measure(std::string_view text, float size, float lineSpacing = 1.f);
    float LineHeight(float size) const;

    const std::shared_ptr<Texture>& Atlas() const;
    // Changes when a full atlas was started over: earlier layouts must be redone.
    uint64_t Generation() const;

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
