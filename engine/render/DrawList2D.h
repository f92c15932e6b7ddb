#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// How a 2D batch samples its texture: as a picture, or as a glyph distance field.
enum class DrawMode2D { Picture, Glyphs };

struct Vertex2D {
    vec2 position;  // screen pixels, y up from the bottom-left corner
    vec2 uv;
    Color color;
};

struct DrawCommand2D {
    const Texture* texture;
    DrawMode2D mode;
    uint32_t firstIndex;
    uint32_t indexCount;
};

// Screen-space triangles drawn over the finished 3D frame, in the order added
// (later on top). Consecutive triangles with the same texture and mode share
// one draw.
class DrawList2D {
  public:
    void Clear();
    // A quad from corners in order lower-left, lower-right, upper-right, upper-left.
    void AddQuad(const vec2 (&corners)[4], const vec2 (&uvs)[4], Color color, const Texture& texture,
                 DrawMode2D mode = DrawMode2D::Picture);
    // A fan around `vertices[0]`.
    void AddFan(const std::vector<Vertex2D>& vertices, const Texture& texture);

    const std::vector<Vertex2D>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const std::vector<DrawCommand2D>& Commands() const { return commands_; }

  private:
    void Extend(const Texture& texture, DrawMode2D mode, uint32_t indexCount);

    std::vector<Vertex2D> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
};

}  // namespace engine
