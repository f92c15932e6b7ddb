#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

// The engine's built-in shapes, sized as the game's content expects: a unit box
// and a sphere of diameter 1; capsule and cylinder 2 tall with radius 0.5 along
// +Y; a 10 x 10 plane facing +Y; a unit quad in the XY plane facing -Z.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct Vertex {
    vec3 position;
    vec3 normal;
    vec2 uv;
};

// Immutable triangle geometry with its local bounds.
class Mesh {
  public:
    Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    // One shared instance per primitive.
    static const std::shared_ptr<const Mesh>& Primitive(PrimitiveType type);

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<uint32_t>& Indices() const { return indices_; }
    const Bounds& LocalBounds() const { return bounds_; }
    uint64_t Id() const { return id_; }

  private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    uint64_t id_;
};

}  // namespace engine
