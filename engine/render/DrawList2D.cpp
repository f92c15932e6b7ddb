/*
 * Collects textured triangles into one vertex and one index array, plus a list of index ranges to
 * draw. The adders append vertices and indices first and then call Extend, which grows the last
 * range or opens a new one.
 */
#include "engine/render/DrawList2D.h"

namespace engine {

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

// Expects the new indices to be in the array already: with 12 stored and 6 of them new, firstIndex
// is 6. The texture is kept by address, so it must live until the list is drawn.
void DrawList2D::Extend(const Texture& texture, DrawMode2D mode, uint32_t indexCount) {
    if (!commands_.empty() && commands_.back().texture == &texture && commands_.back().mode == mode) {
        commands_.back().indexCount += indexCount;
        return;
    }
    commands_.push_back({&texture, mode, static_cast<uint32_t>(indices_.size()) - indexCount, indexCount});
}

void DrawList2D::AddQuad(const vec2 (&corners)[4], const vec2 (&uvs)[4], Color color, const Texture& texture,
                         DrawMode2D mode) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    Extend(texture, mode, 6);
}

void DrawList2D::AddFan(const std::vector<Vertex2D>& vertices, const Texture& texture) {
    if (vertices.size() < 3) return;
    const auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    const auto count = static_cast<uint32_t>(vertices.size());
    // Five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4, nine indices.
    for (uint32_t i = 1; i + 1 < count; ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    Extend(texture, DrawMode2D::Picture, (count - 2) * 3);
}

}  // namespace engine
