/*
 * Turns a path into a slab mesh: the path is sampled at even steps into ribs, neighbouring ribs
 * are joined by four quads, and both ends are capped. The finished mesh goes to the renderer on
 * the same object, and then Rebuilt fires. Start does this once; later changes to the path, width
 * or thickness show only after another call to Rebuild.
 */
#include "game/worlds/SplineMeshGenerator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/animation/SplinePath.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

namespace {

using engine::vec2;
using engine::vec3;
using engine::Vertex;

// The slab's cross-section at one point along the path, in the renderer's local space.
struct Rib {
    vec3 topLeft, topRight, bottomLeft, bottomRight;
    vec3 side;  // unit, to the right
    float distance;
};

// Each quad gets four vertices of its own, so neighbouring faces share positions but not normals
// and the slab's edges stay hard. The normal is stored as given; the winding comes only from the
// order of the corners a to d.
void AddQuad(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices, const vec3& a, const vec3& b,
             const vec3& c, const vec3& d, const vec3& normal, float v0, float v1) {
    const auto first = static_cast<uint32_t>(vertices.size());
    vertices.push_back({a, normal, vec2(0.f, v0)});
    vertices.push_back({b, normal, vec2(1.f, v0)});
    vertices.push_back({c, normal, vec2(1.f, v1)});
    vertices.push_back({d, normal, vec2(0.f, v1)});
    for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) indices.push_back(first + i);
}

}  // namespace

void SplineMeshGenerator::Start() {
    Rebuild();
}

void SplineMeshGenerator::Rebuild() {
    engine::SplinePath* path =
        splinePath ? splinePath.Get() : gameObject().GetComponent<engine::SplinePath>();
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    // When this check fails, the mesh from an earlier build stays in place and Rebuilt does not
    // fire.
    if (!path || !renderer || path->PointCount() < 2) {
        engine::Log::Error(TypeName(), "'" + gameObject().Name() +
                                           "' needs a path of two or more points and a mesh renderer");
        return;
    }
    const float length = path->Length();
    // Rounds up, so a piece covers at most the clamped segmentLength: a path of 3.2 at 0.5 gives
    // 6.4, hence 7 pieces and 8 ribs. The lower bounds avoid a division by zero and leave even a
    // path of no length one piece, so there are at least two ribs to join.
    const int pieces = std::max(1, static_cast<int>(std::ceil(length / std::max(segmentLength, 0.01f))));
    const engine::Transform& local = transform();
    std::vector<Rib> ribs;
    ribs.reserve(pieces + 1);
    for (int i = 0; i <= pieces; ++i) {
        const float percent = static_cast<float>(i) / static_cast<float>(pieces);
        const vec3 center = local.InverseTransformPoint(path->EvaluatePosition(percent));
        const vec3 tangent = local.InverseTransformDirection(path->EvaluateTangent(percent));
        // The cross product with up is horizontal, so the slab does not bank in curves; a tangent
        // along +z gives +x. For a nearly vertical tangent it shrinks towards zero and cannot be
        // normalized reliably, so the x axis is used instead.
        vec3 side = glm::cross(vec3(0.f, 1.f, 0.f), tangent);
        side = glm::length(side) > 1e-4f ? glm::normalize(side) : vec3(1.f, 0.f, 0.f);
        const vec3 half = side * (width * 0.5f);
        const vec3 down(0.f, -thickness, 0.f);
        ribs.push_back({center - half, center + half, center - half + down, center + half + down, side,
                        length * percent});
    }
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (size_t i = 0; i + 1 < ribs.size(); ++i) {
        const Rib& a = ribs[i];
        const Rib& b = ribs[i + 1];
        // Measures v in slab widths, which keeps the texture's proportions on the top however long
        // the path is: at width 2, a rib at distance 3 gets v 1.5.
        const float v0 = a.distance / std::max(width, 0.01f);
        const float v1 = b.distance / std::max(width, 0.01f);
        AddQuad(vertices, indices, a.topLeft, a.topRight, b.topRight, b.topLeft, vec3(0.f, 1.f, 0.f), v0, v1);
        AddQuad(vertices, indices, a.bottomRight, a.bottomLeft, b.bottomLeft, b.bottomRight,
                vec3(0.f, -1.f, 0.f), v0, v1);
        AddQuad(vertices, indices, a.topRight, a.bottomRight, b.bottomRight, b.topRight, a.side, v0, v1);
        AddQuad(vertices, indices, a.bottomLeft, a.topLeft, b.topLeft, b.bottomLeft, -a.side, v0, v1);
    }
    const Rib& start = ribs.front();
    const Rib& end = ribs.back();
    const vec3 back = glm::normalize(glm::cross(start.side, vec3(0.f, 1.f, 0.f)));
    const vec3 front = glm::normalize(glm::cross(vec3(0.f, 1.f, 0.f), end.side));
    AddQuad(vertices, indices, start.topRight, start.topLeft, start.bottomLeft, start.bottomRight, back, 0.f,
            1.f);
    AddQuad(vertices, indices, end.topLeft, end.topRight, end.bottomRight, end.bottomLeft, front, 0.f, 1.f);
    // A new mesh is made each time, and it is stored and set before Rebuilt fires, so listeners
    // find it in both places.
    mesh_ = std::make_shared<engine::Mesh>(std::move(vertices), std::move(indices));
    renderer->SetMesh(mesh_);
    Rebuilt();
}

void SplineMeshGenerator::Register(engine::TypeRegistry& types) {
    types.Component<SplineMeshGenerator>("SplineMeshGenerator")
        .Field("splinePath", &SplineMeshGenerator::splinePath)
        .Field("width", &SplineMeshGenerator::width)
        .Field("thickness", &SplineMeshGenerator::thickness)
        .Field("segmentLength", &SplineMeshGenerator::segmentLength);
}

}  // namespace game
