/*
 * Lays text out with the current renderer's default font and queues one textured quad per glyph.
 * Collect calls Relayout first, which caches the glyphs and the box size; Placement then reads
 * that box to centre the text, so the order matters. WorldBounds uses the same cached box without
 * laying out anything itself.
 */
#include "engine/render/WorldText.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/RenderQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

void WorldText::Relayout(Font& font) {
    // Layout is redone only when an input differs from the last run or the font's generation has
    // changed; colour and transform are applied later and need no new layout.
    if (laidOutText_ == text && laidOutSize_ == fontSize && laidOutBox_ == boxSize &&
        laidOutAlignment_ == alignment && laidOutGeneration_ == font.Generation()) {
        return;
    }
    // A box of zero width means "one block as wide as the text": measure it.
    box_ = boxSize;
    // Either side at zero or below replaces both with the measured size.
    if (box_.x <= 0.f || box_.y <= 0.f) box_ = font.Measure(text, fontSize);
    TextLayoutOptions options;
    options.size = fontSize;
    options.box = box_;
    options.alignment = alignment;
    options.wrap = boxSize.x > 0.f;
    glyphs_.clear();
    font.Layout(text, options, glyphs_);
    laidOutText_ = text;
    laidOutSize_ = fontSize;
    laidOutBox_ = boxSize;
    laidOutAlignment_ = alignment;
    laidOutGeneration_ = font.Generation();
}

mat4 WorldText::Placement(const RenderQueue* queue) const {
    const Transform& t = transform();
    mat4 m = t.LocalToWorldMatrix();
    if (faceCamera && queue) {
        const RenderView& v = queue->View();
        const vec3 scale = t.LossyScale();
        // The view's axes replace the object's rotation, while its scale and position are kept.
        m = mat4(vec4(v.right * scale.x, 0.f), vec4(v.up * scale.y, 0.f), vec4(v.forward * scale.z, 0.f),
                 vec4(t.Position(), 1.f));
    }
    // Layout space has the box's lower-left corner at the origin; centre it on the object.
    return m * glm::translate(mat4(1.f), vec3(-box_ * 0.5f, 0.f));
}

std::optional<Bounds> WorldText::WorldBounds() const {
    if (text.empty()) return std::nullopt;
    const Bounds local{vec3(0.f), vec3(box_, 0.f)};
    // With no queue there is no view, so the object's own rotation is used even when faceCamera is
    // set.
    return local.Transformed(Placement(nullptr));
}

void WorldText::Collect(RenderQueue& queue) {
    Renderer* renderer = Renderer::Current();
    Font* font = renderer ? renderer->DefaultFont() : nullptr;
    if (!font || text.empty() || color.a <= 0.f) return;
    Relayout(*font);
    const mat4 m = Placement(&queue);
    const Bounds bounds = Bounds{vec3(0.f), vec3(box_, 0.f)}.Transformed(m);
    if (!queue.IsVisible(bounds)) return;
    const Texture& atlas = *font->Atlas();
    // Converts atlas texels to 0..1 coordinates: in a 512-wide atlas, texel 128 becomes 0.25.
    const vec2 texel = 1.f / vec2(atlas.Width(), atlas.Height());
    queue.BeginQuads(bounds.Center());
    for (const GlyphQuad& g : glyphs_) {
        const vec3 corners[4] = {
            vec3(m * vec4(g.min.x, g.min.y, 0, 1)), vec3(m * vec4(g.max.x, g.min.y, 0, 1)),
            vec3(m * vec4(g.max.x, g.max.y, 0, 1)), vec3(m * vec4(g.min.x, g.max.y, 0, 1))};
        const vec2 a = g.texelMin * texel;
        const vec2 b = g.texelMax * texel;
        const vec2 uvs[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
        queue.AddQuad(corners, uvs, color, atlas, QuadMode::Glyphs);
    }
}

}  // namespace engine
