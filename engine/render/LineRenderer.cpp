/*
 * Turns a list of points into quads for the render queue, one per segment. Collect culls against
 * the padded WorldBounds, begins the quads at their centre, then adds them in point order. Both
 * read points through WorldPoint, so local and world positions share one path.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::SetPosition(int index, const vec3& position) {
    if (index < 0) return;
    // Writing past the end grows the list: index 5 on two points leaves six.
    if (static_cast<size_t>(index) >= positions.size()) positions.resize(static_cast<size_t>(index) + 1);
    positions[static_cast<size_t>(index)] = position;
}

vec3 LineRenderer::WorldPoint(size_t index) const {
    return useWorldSpace ? positions[index] : transform().TransformPoint(positions[index]);
}

std::optional<Bounds> LineRenderer::WorldBounds() const {
    if (positions.empty()) return std::nullopt;
    Bounds b{WorldPoint(0), WorldPoint(0)};
    for (size_t i = 1; i < positions.size(); ++i) b.Encapsulate(WorldPoint(i));
    // Half the wider end covers the corners' sideways offset on each axis.
    const float pad = std::max(startWidth, endWidth) * 0.5f;
    b.min -= vec3(pad);
    b.max += vec3(pad);
    return b;
}

void LineRenderer::Collect(RenderQueue& queue) {
    if (positions.size() < 2) return;
    const auto bounds = WorldBounds();
    if (!queue.IsVisible(*bounds)) return;
    queue.BeginQuads(bounds->Center());
    // At least 1 after the size check; three points give 2, so the segments span 0 to 0.5 and 0.5
    // to 1.
    const float last = static_cast<float>(positions.size() - 1);
    const vec3 eye = queue.View().position;
    const vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const QuadMode mode = additive ? QuadMode::Additive : QuadMode::Alpha;
    for (size_t i = 0; i + 1 < positions.size(); ++i) {
        const vec3 a = WorldPoint(i);
        const vec3 b = WorldPoint(i + 1);
        const float ta = i / last;
        const float tb = (i + 1) / last;
        // The strip's width lies across the segment and across the view (or the ground's up).
        vec3 side = glm::cross(b - a, flat ? vec3(0.f, 1.f, 0.f) : eye - (a + b) * 0.5f);
        // The cross product vanishes for a zero-length segment or one parallel to the reference
        // vector, and normalizing it would yield NaN.
        if (glm::dot(side, side) < 1e-12f) side = queue.View().right;
        side = glm::normalize(side);
        const vec3 wa = side * (glm::mix(startWidth, endWidth, ta) * 0.5f);
        const vec3 wb = side * (glm::mix(startWidth, endWidth, tb) * 0.5f);
        const vec3 corners[4] = {a - wa, b - wb, b + wb, a + wa};
        const Color ca = glm::mix(startColor, endColor, ta);
        const Color cb = glm::mix(startColor, endColor, tb);
        const Color colors[4] = {ca, cb, cb, ca};
        queue.AddQuad(corners, uvs, colors, *Texture::White(), mode);
    }
}

}  // namespace engine
