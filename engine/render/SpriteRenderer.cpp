/*
 * Turns a sized, coloured quad into world-space corners, drops it when fully transparent or out of
 * view, and otherwise queues it with its sprite's texture or plain white.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderQueue.h"
#include "engine/scene/Transform.h"

namespace engine {

void SpriteRenderer::Corners(vec3 (&out)[4]) const {
    const Transform& t = transform();
    const vec2 h = size * 0.5f;
    out[0] = t.TransformPoint({-h.x, -h.y, 0.f});
    out[1] = t.TransformPoint({h.x, -h.y, 0.f});
    out[2] = t.TransformPoint({h.x, h.y, 0.f});
    out[3] = t.TransformPoint({-h.x, h.y, 0.f});
}

std::optional<Bounds> SpriteRenderer::WorldBounds() const {
    vec3 c[4];
    Corners(c);
    Bounds b{c[0], c[0]};
    for (const vec3& p : c) b.Encapsulate(p);
    return b;
}

void SpriteRenderer::Collect(RenderQueue& queue) {
    if (color.a <= 0.f) return;
    const Bounds bounds = *WorldBounds();
    if (!queue.IsVisible(bounds)) return;
    vec3 corners[4];
    Corners(corners);
    // Same order as Corners: lower left, lower right, upper right, upper left. Reordering one
    // without the other would twist the picture.
    const vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Texture& texture = sprite ? *sprite->GetTexture() : *Texture::White();
    queue.BeginQuads(bounds.Center());
    queue.AddQuad(corners, uvs, color, texture, QuadMode::Alpha);
}

}  // namespace engine
