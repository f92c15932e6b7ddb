#pragma once

#include <cstdint>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class ContentReader;

// Simple pictures made at load time instead of shipped as image files: UI
// panels, round buttons, coins, soft particles, gradients and horizons. Shapes
// are white with antialiased edges, so a material or UI colour tints them. A shape asked for
// again while the first is still in use is the same texture.
class ShapeGenerator {
  public:
    static std::shared_ptr<const Texture> Circle(int size);
    static std::shared_ptr<const Texture> Ring(int size, float thickness);
    static std::shared_ptr<const Texture> RoundedRect(int width, int height, float radius);
    // A round spot that fades from the centre out: particles and blob shadows.
    static std::shared_ptr<const Texture> SoftDot(int size);
    static std::shared_ptr<const Texture> Gradient(int width, int height, Color bottom, Color top);
    // A row of building silhouettes of varied heights with a few lit windows cut out.
    static std::shared_ptr<const Texture> Skyline(int width, int height, uint32_t seed);
    // Land below a horizon line of a few random waves: rolling dunes, or jagged mountains.
    static std::shared_ptr<const Texture> Ridge(int width, int height, uint32_t seed, bool jagged);

    // {"shape": "Circle" | "Ring" | "RoundedRect" | "SoftDot" | "Gradient" | "Skyline" | "Dunes" |
    //  "Mountains",
    //  "size": [w, h], "radius": r, "thickness": t, "bottom": colour, "top": colour, "seed": n}
    static std::shared_ptr<const Texture> Read(const nlohmann::json& description, ContentReader& reader);
};

}  // namespace engine
