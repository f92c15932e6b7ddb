#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Renderable.h"

namespace engine {

// A strip through a list of points that always faces the camera: laser sights
// and trails. Width and colour run from the first point to the last.
class LineRenderer : public Renderable {
  public:
    std::vector<vec3> positions;
    // Points in world space, or relative to the object's transform.
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Colors::White;
    Color endColor = Colors::White;
    // Added onto the scene behind it (a glow) rather than blended over it.
    bool additive = false;
    // Lies flat, its width across the segment along the ground, instead of facing the camera:
    // markings on the floor.
    bool flat = false;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(static_cast<size_t>(std::max(0, count))); }
    void SetPosition(int index, const vec3& position);
    vec3 GetPosition(int index) const { return positions.at(static_cast<size_t>(index)); }
    void SetPositions(std::vector<vec3> points) { positions = std::move(points); }
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }

    std::optional<Bounds> WorldBounds() const override;
    void Collect(RenderQueue& queue) override;

  private:
    vec3 WorldPoint(size_t index) const;
};

}  // namespace engine
