/*
 * Turns mesh and quad submissions into contiguous instance and index ranges. Begin comes first: it
 * empties the lists and sets the view that culling and sort distances are measured against. The
 * adds then record into draws_ and the quad arrays, and Finish derives the batches from them.
 * Sorting moves indices and groups, while quad vertices stay where they were written. Meshes,
 * materials and textures are held by pointer, so they must stay alive until the batches have been
 * used.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// These shaders are sorted by distance; the others, Water included, are batched as opaque.
bool IsTransparent(Shader shader) {
    return shader == Shader::Transparent || shader == Shader::Additive || shader == Shader::Sky;
}

// Scales the whole plane so that w becomes a distance in world units: (0, 2, 0, 6) turns into (0,
// 1, 0, 3). The normal must not be zero.
vec4 NormalizePlane(vec4 p) {
    return p / glm::length(vec3(p));
}

}  // namespace

RenderView RenderView::From(const mat4& view, const mat4& projection, const vec3& position) {
    RenderView v;
    v.view = view;
    v.projection = projection;
    v.viewProjection = projection * view;
    v.position = position;
    // The inverse view matrix holds the camera's axes in world space as its columns. Forward is
    // the +z column, so the view matrix must look along +z, or the sort distances would change
    // sign.
    const mat4 inverse = glm::inverse(view);
    v.right = glm::normalize(vec3(inverse[0]));
    v.up = glm::normalize(vec3(inverse[1]));
    v.forward = glm::normalize(vec3(inverse[2]));
    // Planes from the rows of the combined matrix.
    const mat4 m = glm::transpose(v.viewProjection);
    // A clip-space point is inside while -w <= x, y, z <= w, so each plane is row 3 plus or minus
    // one other row. After the transpose m[3] is that row.
    v.frustum = {NormalizePlane(m[3] + m[0]), NormalizePlane(m[3] - m[0]), NormalizePlane(m[3] + m[1]),
                 NormalizePlane(m[3] - m[1]), NormalizePlane(m[3] + m[2]), NormalizePlane(m[3] - m[2])};
    return v;
}

void RenderQueue::Begin(const RenderView& view) {
    // Main thread only, like the whole queue.
    static uint64_t lastStamp = 0;
    // Stamp 0 means no view yet and forces a first number; the counter is shared by all queues, so
    // numbers do not repeat between them. The comparison is bytewise: 0 and -0 count as different,
    // which costs only a needless new stamp.
    if (viewStamp_ == 0 || std::memcmp(&view.frustum, &view_.frustum, sizeof view.frustum) != 0)
        viewStamp_ = ++lastStamp;
    view_ = view;
    draws_.clear();
    instances_.clear();
    opaque_.clear();
    transparent_.clear();
    quadVertices_.clear();
    quadIndices_.clear();
    sortedQuadIndices_.clear();
    groups_.clear();
    shadowGroups_.clear();
    shadowBatches_.clear();
    quadBatches_.clear();
    receivers_.clear();
    culled_ = 0;
}

bool RenderQueue::IsVisible(const Bounds& b) const {
    const vec3 center = b.Center();
    const vec3 extent = b.Extents();
    for (const vec4& plane : view_.frustum) {
        // The box's reach along the plane normal. For normal (1, 0, 0), w 10 and extent 3, a
        // centre at x = -12 gives -2, not below -3, and is kept; x = -14 gives -4 and is rejected.
        // The zero planes of a default view reject nothing.
        const float reach = glm::dot(glm::abs(vec3(plane)), extent);
        if (glm::dot(vec3(plane), center) + plane.w < -reach) return false;
    }
    return true;
}

void RenderQueue::AddMesh(const Mesh& mesh, const Material& material, const mat4& model) {
    const vec3 position(model[3]);
    // The distance runs along the view direction, not straight to the object: with the camera at
    // the origin looking along z, (100, 0, 5) is 5 away.
    draws_.push_back({&mesh, &material, model, glm::dot(position - view_.position, view_.forward),
                      IsTransparent(material.GetShader())});
}

// Has to precede the AddQuad calls it applies to, since each quad takes whatever distance was set
// last.
void RenderQueue::BeginQuads(const vec3& worldCenter) {
    groupDistance_ = glm::dot(worldCenter - view_.position, view_.forward);
}

void RenderQueue::Push(const vec3 (&corners)[4], const vec2 (&uvs)[4], const Color (&colors)[4],
                       const Texture& texture, QuadMode mode, std::vector<uint32_t>& indices,
                       std::vector<QuadGroup>& groups) {
    const auto base = static_cast<uint32_t>(quadVertices_.size());
    for (int i = 0; i < 4; ++i) quadVertices_.push_back({corners[i], uvs[i], colors[i]});
    const auto first = static_cast<uint32_t>(indices.size());
    // Two triangles share the diagonal from corner 0 to corner 2. With 8 vertices already stored,
    // the indices are 8, 9, 10 and 8, 10, 11.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    if (!groups.empty()) {
        QuadGroup& last = groups.back();
        // A group grows only while its indices stay contiguous. Shadows write to the same index
        // array, so a shadow between two otherwise equal quads starts a new group.
        if (last.texture == &texture && last.mode == mode && last.distance == groupDistance_ &&
            last.firstIndex + last.indexCount == first) {
            last.indexCount += 6;
            return;
        }
    }
    groups.push_back({groupDistance_, first, 6, &texture, mode});
}

void RenderQueue::AddQuad(const vec3 (&corners)[4], const vec2 (&uvs)[4], const Color (&colors)[4],
                          const Texture& texture, QuadMode mode) {
    Push(corners, uvs, colors, texture, mode, quadIndices_, groups_);
}

void RenderQueue::AddQuad(const vec3 (&corners)[4], const vec2 (&uvs)[4], Color color, const Texture& texture,
                          QuadMode mode) {
    const Color colors[4] = {color, color, color, color};
    AddQuad(corners, uvs, colors, texture, mode);
}

void RenderQueue::AddShadow(const vec3& center, float diameter, float opacity) {
    const float r = diameter * 0.5f;
    const vec3 corners[4] = {center + vec3(-r, 0, -r), center + vec3(r, 0, -r), center + vec3(r, 0, r),
                             center + vec3(-r, 0, r)};
    const vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Color color{0.f, 0.f, 0.f, opacity};
    const Color colors[4] = {color, color, color, color};
    // One shared distance lets consecutive shadows merge. It also replaces the distance of the
    // open quad group, so BeginQuads must be called again before more quads.
    groupDistance_ = 0.f;
    Push(corners, uvs, colors, *Texture::White(), QuadMode::Shadow, quadIndices_, shadowGroups_);
}

// Call once per Begin: both steps append to lists that Begin empties.
void RenderQueue::Finish() {
    BatchMeshes();
    BatchQuads();
}

void RenderQueue::BatchMeshes() {
    const auto drawsBefore = [this](uint32_t ia, uint32_t ib) {
        const MeshDraw& a = draws_[ia];
        const MeshDraw& b = draws_[ib];
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.distance > b.distance;
        if (a.material->GetShader() != b.material->GetShader())
            return a.material->GetShader() < b.material->GetShader();
        if (a.material->Id() != b.material->Id()) return a.material->Id() < b.material->Id();
        return a.mesh->Id() < b.mesh->Id();
    };
    // A frame's draws mostly come in as the frame before's did: while the last order still sorts
    // them, it is kept instead of sorting again.
    if (order_.size() != draws_.size() || !std::is_sorted(order_.begin(), order_.end(), drawsBefore)) {
        // order_ outlives the frame and is always a full permutation, so at equal size its old
        // indices are still in range for the sortedness check.
        order_.resize(draws_.size());
        std::iota(order_.begin(), order_.end(), 0u);
        std::sort(order_.begin(), order_.end(), drawsBefore);
    }
    instances_.reserve(draws_.size());
    for (uint32_t index : order_) {
        const MeshDraw& d = draws_[index];
        auto& batches = d.transparent ? transparent_ : opaque_;
        const auto instance = static_cast<uint32_t>(instances_.size());
        instances_.push_back(d.model);
        // Only neighbours in sorted order merge, which keeps a batch's instances contiguous: A, A,
        // B gives A from 0 with count 2 and B from 2 with count 1. Transparent draws merge too,
        // but never across a draw that lies between them.
        if (!batches.empty() && batches.back().mesh == d.mesh && batches.back().material == d.material) {
            ++batches.back().instanceCount;
            continue;
        }
        batches.push_back({d.mesh, d.material, instance, 1});
    }
}

void RenderQueue::BatchQuads() {
    auto emit = [this](const QuadGroup& g, std::vector<QuadBatch>& batches) {
        const auto first = static_cast<uint32_t>(sortedQuadIndices_.size());
        sortedQuadIndices_.insert(sortedQuadIndices_.end(), quadIndices_.begin() + g.firstIndex,
                                  quadIndices_.begin() + g.firstIndex + g.indexCount);
        // Groups at different distances can share a batch, because their indices now lie side by
        // side in drawing order.
        if (!batches.empty() && batches.back().texture == g.texture && batches.back().mode == g.mode) {
            batches.back().indexCount += g.indexCount;
            return;
        }
        batches.push_back({g.texture, g.mode, first, g.indexCount});
    };
    // Shadows take the head of the shared index array: after two of them the first quad batch
    // starts at index 12.
    for (const auto& g : shadowGroups_) emit(g, shadowBatches_);
    // Far to near; groups at the same distance keep the order they were added in (by their first
    // index), without the buffer a stable sort would allocate.
    std::sort(groups_.begin(), groups_.end(), [](const QuadGroup& a, const QuadGroup& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.firstIndex < b.firstIndex;
    });
    for (const auto& g : groups_) emit(g, quadBatches_);
}

}  // namespace engine
