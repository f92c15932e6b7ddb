/*
 * Draws a label as one textured quad per glyph, redoing the layout only when something it depends
 * on has changed. Populate keeps the quads in glyphs_ and the inputs that produced them in
 * laidOut_, so an unchanged label goes straight to drawing.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Populate(const GraphicContext& c) {
    const engine::Color drawColor = DrawColor(c.alpha);
    if (!c.font || text.empty() || drawColor.a <= 0.f) return;
    // Compared field by field: copying the text to compare would allocate every frame.
    const LaidOut& was = laidOut_;
    // Colour and position are not compared because they are applied to the kept quads below, so
    // fading or moving a label needs no new layout.
    const bool same = was.text == text && was.size == fontSize && was.box == c.rectSize &&
                      was.alignment == alignment && was.wrap == wrap && was.lineSpacing == lineSpacing &&
                      was.fontGeneration == c.font->Generation();
    if (!same) {
        glyphs_.clear();
        TextLayoutOptions options;
        options.size = fontSize;
        options.box = c.rectSize;
        options.alignment = alignment;
        options.wrap = wrap;
        options.lineSpacing = lineSpacing;
        c.font->Layout(text, options, glyphs_);
        laidOut_ = {text, fontSize, c.rectSize, alignment, wrap, lineSpacing, c.font->Generation()};
    }
    const Texture& atlas = *c.font->Atlas();
    // Scales atlas texels to texture coordinates: in an atlas 512 wide, texel 128 becomes 0.25.
    const vec2 texel = 1.f / vec2(atlas.Width(), atlas.Height());
    for (const GlyphQuad& g : glyphs_) {
        const vec2 min = c.rectMin + g.min;
        const vec2 max = c.rectMin + g.max;
        const vec2 corners[4] = {c.ToScreen(min), c.ToScreen({max.x, min.y}), c.ToScreen(max),
                                 c.ToScreen({min.x, max.y})};
        const vec2 a = g.texelMin * texel;
        const vec2 b = g.texelMax * texel;
        const vec2 uvs[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
        c.list.AddQuad(corners, uvs, drawColor, atlas, DrawMode2D::Glyphs);
    }
}

}  // namespace engine
