#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class Material;
class Mesh;
class Texture;

// How world-space quads (particles, lines, sprites, text, shadows) blend.
enum class QuadMode { Alpha, Additive, Glyphs, Shadow };

struct WorldVertex {
    vec3 position;
    vec2 uv;
    Color color;
};

// Runs of equal mesh and material drawn as one instanced draw.
struct MeshBatch {
    const Mesh* mesh;
    const Material* material;
    uint32_t firstInstance;
    uint32_t instanceCount;
};

struct QuadBatch {
    const Texture* texture;
    QuadMode mode;
    uint32_t firstIndex;
    uint32_t indexCount;
};

// Where the camera looks from, for culling, sorting and billboards.
struct RenderView {
    mat4 view{1.f};
    mat4 projection{1.f};
    mat4 viewProjection{1.f};
    vec3 position{0.f};
    vec3 forward{0.f, 0.f, 1.f};
    vec3 right{1.f, 0.f, 0.f};
    vec3 up{0.f, 1.f, 0.f};
    std::array<vec4, 6> frustum{};  // planes, inside where dot(plane.xyz, p) + plane.w >= 0

    static RenderView From(const mat4& view, const mat4& projection, const vec3& position);
};

// The CPU side of one frame: renderers add what they draw, Finish sorts opaque
// meshes by shader, material and mesh into instanced batches, transparent
// meshes and world quads back to front.
class RenderQueue {
  public:
    void Begin(const RenderView& view);
    const RenderView& View() const { return view_; }
    // Names the view culled against: a new number whenever it changes (never one another queue or
    // an earlier view had), so a renderer that did not move may keep its last answer.
    uint64_t ViewStamp() const { return viewStamp_; }
    bool IsVisible(const Bounds& worldBounds) const;

    void AddMesh(const Mesh& mesh, const Material& material, const mat4& model);
    // Starts a group of quads that sorts as one, at `worldCenter`'s distance.
    void BeginQuads(const vec3& worldCenter);
    // Corners in order: lower-left, lower-right, upper-right, upper-left.
    void AddQuad(const vec3 (&corners)[4], const vec2 (&uvs)[4], const Color (&colors)[4],
                 const Texture& texture, QuadMode mode);
    void AddQuad(const vec3 (&corners)[4], const vec2 (&uvs)[4], Color color, const Texture& texture,
                 QuadMode mode);
    // A soft dark spot lying flat on the ground at `center`.
    void AddShadow(const vec3& center, float diameter, float opacity);
    // Boxes blob shadows can land on (their tops).
    void AddShadowReceiver(const Bounds& worldBounds) { receivers_.push_back(worldBounds); }
    const std::vector<Bounds>& ShadowReceivers() const { return receivers_; }
    void Finish();

    const std::vector<MeshBatch>& OpaqueBatches() const { return opaque_; }
    const std::vector<MeshBatch>& TransparentBatches() const { return transparent_; }
    const std::vector<mat4>& Instances() const { return instances_; }
    const std::vector<WorldVertex>& QuadVertices() const { return quadVertices_; }
    const std::vector<uint32_t>& QuadIndices() const { return sortedQuadIndices_; }
    const std::vector<QuadBatch>& ShadowBatches() const { return shadowBatches_; }
    const std::vector<QuadBatch>& QuadBatches() const { return quadBatches_; }
    int MeshDrawCount() const { return static_cast<int>(draws_.size()); }
    int CulledCount() const { return culled_; }
    void CountCulled() { ++culled_; }

  private:
    struct MeshDraw {
        const Mesh* mesh;
        const Material* material;
        mat4 model;
        float distance;
        bool transparent;
    };
    struct QuadGroup {
        float distance;
        uint32_t firstIndex;
        uint32_t indexCount;
        const Texture* texture;
        QuadMode mode;
    };

    void BatchMeshes();
    void BatchQuads();
    void Push(const vec3 (&corners)[4], const vec2 (&uvs)[4], const Color (&colors)[4],
              const Texture& texture, QuadMode mode, std::vector<uint32_t>& indices,
              std::vector<QuadGroup>& groups);

    RenderView view_;
    std::vector<MeshDraw> draws_;
    std::vector<uint32_t> order_;
    std::vector<mat4> instances_;
    std::vector<MeshBatch> opaque_;
    std::vector<MeshBatch> transparent_;
    std::vector<WorldVertex> quadVertices_;
    std::vector<uint32_t> quadIndices_;
    std::vector<uint32_t> sortedQuadIndices_;
    std::vector<QuadGroup> groups_;
    std::vector<QuadGroup> shadowGroups_;
    std::vector<QuadBatch> shadowBatches_;
    std::vector<QuadBatch> quadBatches_;
    std::vector<Bounds> receivers_;
    uint64_t viewStamp_ = 0;
    float groupDistance_ = 0.f;
    int culled_ = 0;
};

}  // namespace engine
