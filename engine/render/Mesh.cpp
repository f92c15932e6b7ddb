/*
 * Generates the built-in shapes and turns vertex and index lists into Mesh objects. Each Make
 * function fills a Builder, whose Quad and Grid append vertices together with the triangles that
 * join them, and Build moves both lists into a Mesh. The constructor then derives the bounds and
 * takes an id. Primitive runs the Make functions on its first call and afterwards only looks up
 * the result.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

uint64_t NextMeshId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Indices count from the start of the one vertex list, so a shape can be pieced together from
// several calls. Build moves the lists out, so it comes last.
struct Builder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    uint32_t Add(vec3 p, vec3 n, vec2 uv) {
        vertices.push_back({p, n, uv});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    // A flat quad from four corners in order (a, b, c, d) around its face.
    void Quad(vec3 a, vec3 b, vec3 c, vec3 d, vec3 n) {
        const uint32_t i = Add(a, n, {0, 0});
        Add(b, n, {1, 0});
        Add(c, n, {1, 1});
        Add(d, n, {0, 1});
        // Two triangles share the diagonal a-c: with i = 4 they are 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    }
    // A grid of (rings + 1) x (segments + 1) vertices from a position function.
    template <typename Fn>
    void Grid(int rings, int segments, Fn&& at) {
        // Vertices may already be present, so this grid's indices start from here. Both rings and
        // segments must be at least 1, as the uv divides by them.
        const auto base = static_cast<uint32_t>(vertices.size());
        for (int r = 0; r <= rings; ++r) {
            for (int s = 0; s <= segments; ++s) {
                const vec2 uv{static_cast<float>(s) / segments, static_cast<float>(r) / rings};
                auto [p, n] = at(uv);
                Add(p, n, uv);
            }
        }
        const auto row = static_cast<uint32_t>(segments + 1);
        for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
            for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
                // With base 0 and 20 segments a row is 21 vertices, so cell r = 1, s = 2 has a =
                // 23 and gives triangles 23, 44, 24 and 24, 44, 45.
                const uint32_t a = base + r * row + s;
                indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
            }
        }
    }
    std::shared_ptr<const Mesh> Build() {
        return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
    }
};

// Uses 24 vertices instead of 8, because each corner needs a different normal for each of its
// three faces.
std::shared_ptr<const Mesh> MakeBox() {
    Builder b;
    const float h = 0.5f;
    b.Quad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});
    b.Quad({h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});
    b.Quad({-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});
    b.Quad({h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});
    b.Quad({-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});
    b.Quad({-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});
    return b.Build();
}

// A sphere-like surface of revolution around +Y: the radius and height follow
// the latitude, with a straight middle section of `middle` height (capsules).
std::shared_ptr<const Mesh> MakeRounded(float radius, float middle) {
    Builder b;
    const int segments = 20;
    const int half = 8;
    // Adds one hemisphere, shifted along Y. For the capsule (radius 0.5, middle 1) the lower one
    // is centred at y = -0.5 and reaches down to -1.
    auto ring = [&](int rings, float fromLat, float toLat, float yOffset) {
        b.Grid(rings, segments, [&](vec2 uv) {
            const float lat = fromLat + (toLat - fromLat) * uv.y;
            const float lon = uv.x * 2.f * kPi;
            const vec3 n{std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)};
            return std::pair{n * radius + vec3(0, yOffset, 0), n};
        });
    };
    ring(half, -kPi / 2, 0.f, -middle / 2);
    // A sphere has no middle, and a wall of zero height would add only triangles without area.
    if (middle > 0.f) {
        b.Grid(1, segments, [&](vec2 uv) {
            const float lon = uv.x * 2.f * kPi;
            // Matches the hemispheres' normals at latitude 0, so shading runs on across the seams.
            const vec3 n{std::sin(lon), 0.f, std::cos(lon)};
            return std::pair{n * radius + vec3(0, -middle / 2 + middle * uv.y, 0), n};
        });
    }
    ring(half, 0.f, kPi / 2, middle / 2);
    return b.Build();
}

std::shared_ptr<const Mesh> MakeCylinder() {
    Builder b;
    const int segments = 20;
    b.Grid(1, segments, [&](vec2 uv) {
        const float lon = uv.x * 2.f * kPi;
        const vec3 n{std::sin(lon), 0.f, std::cos(lon)};
        return std::pair{n * 0.5f + vec3(0, -1.f + 2.f * uv.y, 0), n};
    });
    // The caps have rim vertices of their own, since their normals point along Y and the side's
    // point outwards. With caps at -1 and 1, y serves as both height and normal.
    for (float y : {-1.f, 1.f}) {
        const vec3 n{0, y, 0};
        const uint32_t center = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        for (int s = 0; s <= segments; ++s) {
            const float lon = static_cast<float>(s) / segments * 2.f * kPi;
            b.Add({std::sin(lon) * 0.5f, y, std::cos(lon) * 0.5f}, n,
                  {0.5f + std::sin(lon) * 0.5f, 0.5f + std::cos(lon) * 0.5f});
        }
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // A fan around the centre: the last step, s = 19, joins center + 20 and center + 21,
            // the latter repeating the first rim position.
            b.indices.insert(b.indices.end(), {center, center + 1 + s, center + 2 + s});
        }
    }
    return b.Build();
}

std::shared_ptr<const Mesh> MakePlane() {
    Builder b;
    b.Grid(10, 10, [](vec2 uv) {
        return std::pair{vec3(uv.x * 10.f - 5.f, 0.f, uv.y * 10.f - 5.f), Vec3::Up};
    });
    return b.Build();
}

std::shared_ptr<const Mesh> MakeQuad() {
    Builder b;
    b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return b.Build();
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), id_(NextMeshId()) {
    // An empty mesh keeps its default bounds, as front() needs at least one vertex.
    if (vertices_.empty()) return;
    // Starting from a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    bounds_ = {vertices_.front().position, vertices_.front().position};
    for (const auto& v : vertices_) bounds_.Encapsulate(v.position);
}

// The reference is to an element of a static array, so callers may bind it without copying the
// pointer.
const std::shared_ptr<const Mesh>& Mesh::Primitive(PrimitiveType type) {
    // Built once; immutable afterwards and shared by every renderer.
    static const std::array<std::shared_ptr<const Mesh>, 6> primitives = {
        MakeBox(), MakeRounded(0.5f, 0.f), MakeRounded(0.5f, 1.f), MakeCylinder(), MakePlane(), MakeQuad()};
    // The array must list the shapes in the order of PrimitiveType: Capsule is 2 and picks the
    // third entry. The index is not range-checked.
    return primitives[static_cast<size_t>(type)];
}

}  // namespace engine
