/*
 * Turns an image's rectangle into textured quads or a triangle fan on the draw list. Populate
 * settles the colour and texture, then picks one of four builders by image type. The simple,
 * sliced and linear builders work in the rectangle's local space and leave the conversion to
 * screen points to AddRect, while the radial one converts its own fan vertices.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds the part of the rectangle [min, max] with uv [uvMin, uvMax].
void AddRect(const GraphicContext& c, vec2 min, vec2 max, vec2 uvMin, vec2 uvMax, engine::Color color,
             const Texture& texture) {
    // Empty pieces are dropped here, so callers may pass slices or fills of zero size.
    if (max.x <= min.x || max.y <= min.y) return;
    const vec2 corners[4] = {c.ToScreen(min), c.ToScreen({max.x, min.y}), c.ToScreen(max),
                             c.ToScreen({min.x, max.y})};
    // Listed in the same corner order as the points above, since each uv belongs to the corner at
    // its index.
    const vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    c.list.AddQuad(corners, uvs, color, texture);
}

// Where the ray from the rectangle's centre at `angle` leaves the rectangle.
vec2 EdgePoint(vec2 center, vec2 half, float angle) {
    const vec2 dir{std::cos(angle), std::sin(angle)};
    // The nearer of the two side distances is where the ray leaves. For half sizes 50 and 20 at 45
    // degrees they are about 70.7 and 28.3, giving the point (20, 20) from the centre. A ray
    // parallel to a side gets a huge distance, so the other axis decides.
    const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return center + dir * std::min(tx, ty);
}

}  // namespace

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.f, 1.f);
}

void Image::Populate(const GraphicContext& c) {
    const engine::Color drawColor = DrawColor(c.alpha);
    if (drawColor.a <= 0.f) return;
    const Texture& texture = sprite ? *sprite->GetTexture() : *Texture::White();
    // A sliced image without a sprite has no borders to read and falls through to the plain
    // rectangle.
    if (imageType == ImageType::Sliced && sprite) return AddSliced(c, texture, drawColor);
    if (imageType == ImageType::Filled && fillMethod == FillMethod::Radial360) {
        return AddRadialFill(c, texture, drawColor);
    }
    if (imageType == ImageType::Filled) return AddLinearFill(c, texture, drawColor);
    AddSimple(c, texture, drawColor);
}

void Image::AddSimple(const GraphicContext& c, const Texture& texture, engine::Color color) const {
    AddRect(c, c.rectMin, c.rectMin + c.rectSize, {0, 0}, {1, 1}, color, texture);
}

void Image::AddSliced(const GraphicContext& c, const Texture& texture, engine::Color color) const {
    const vec2 texSize = sprite->Size();
    const vec4 border = sprite->Border();  // left, bottom, right, top in texels
    // Borders keep their size (one texel per canvas unit) unless the rectangle is too small for them.
    const float fitX = std::min(1.f, c.rectSize.x / std::max(border.x + border.z, 1e-3f));
    const float fitY = std::min(1.f, c.rectSize.y / std::max(border.y + border.w, 1e-3f));
    // For a width of 30 and side borders of 20 each, fitX is 0.75: both outer columns become 15
    // wide and the middle one is empty.
    const float xs[4] = {c.rectMin.x, c.rectMin.x + border.x * fitX,
                         c.rectMin.x + c.rectSize.x - border.z * fitX, c.rectMin.x + c.rectSize.x};
    const float ys[4] = {c.rectMin.y, c.rectMin.y + border.y * fitY,
                         c.rectMin.y + c.rectSize.y - border.w * fitY, c.rectMin.y + c.rectSize.y};
    // The uvs use the unshrunk borders, so a squeezed corner still shows its whole piece of the
    // sprite.
    const float us[4] = {0.f, border.x / texSize.x, 1.f - border.z / texSize.x, 1.f};
    const float vs[4] = {0.f, border.y / texSize.y, 1.f - border.w / texSize.y, 1.f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            AddRect(c, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, {us[column], vs[row]},
                    {us[column + 1], vs[row + 1]}, color, texture);
        }
    }
}

void Image::AddLinearFill(const GraphicContext& c, const Texture& texture, engine::Color color) const {
    vec2 min = c.rectMin;
    vec2 max = c.rectMin + c.rectSize;
    vec2 uvMin{0.f};
    vec2 uvMax{1.f};
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    // Rectangle and uv are cut by the same fraction, so the picture is uncovered rather than
    // squeezed. At 0.25 of a 200 wide image, origin 0 keeps the first 50 units with u from 0 to
    // 0.25; any other origin keeps the last 50 with u from 0.75 to 1.
    if (fillOrigin == 0) {
        max[axis] = min[axis] + c.rectSize[axis] * fillAmount;
        uvMax[axis] = fillAmount;
    } else {
        min[axis] = max[axis] - c.rectSize[axis] * fillAmount;
        uvMin[axis] = 1.f - fillAmount;
    }
    AddRect(c, min, max, uvMin, uvMax, color, texture);
}

void Image::AddRadialFill(const GraphicContext& c, const Texture& texture, engine::Color color) const {
    // Without this exit, the minimum of two steps would still emit a collapsed fan.
    if (fillAmount <= 0.f) return;
    const vec2 half = c.rectSize * 0.5f;
    const vec2 center = c.rectMin + half;
    // Origins 0..3 start at the bottom, right, top, left; clockwise turns the angle down.
    const float start = -kPi / 2.f + kPi / 2.f * static_cast<float>(std::clamp(fillOrigin, 0, 3));
    // From the top (90 degrees), a clockwise quarter sweeps -90 degrees and ends at the right.
    const float sweep = 2.f * kPi * fillAmount * (fillClockwise ? -1.f : 1.f);
    // Segments follow the filled share: 64 for a full turn, 32 for half.
    const int steps = std::max(2, static_cast<int>(std::ceil(64.f * fillAmount)));
    std::vector<Vertex2D> fan;
    // The centre comes first and the rim points follow in sweep order.
    fan.push_back({c.ToScreen(center), {0.5f, 0.5f}, color});
    for (int i = 0; i <= steps; ++i) {
        const vec2 p = EdgePoint(center, half, start + sweep * static_cast<float>(i) / steps);
        fan.push_back({c.ToScreen(p), (p - c.rectMin) / glm::max(c.rectSize, vec2(1e-3f)), color});
    }
    c.list.AddFan(fan, texture);
}

}  // namespace engine
