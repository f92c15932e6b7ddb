#pragma once

#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

// The rectangle of a UI object inside its parent's rectangle, in canvas units
// (the reference resolution's pixels). Its anchors are fractions of the parent
// rectangle (equal anchors pin a point, different ones stretch); the pivot is
// the point of its own rectangle that sits at the anchor point plus
// `anchoredPosition`; `sizeDelta` is the size beyond the anchors' span. The
// object's Transform keeps its scale and rotation (about the pivot); the canvas
// writes the pivot's place into the Transform's local position, so the
// Transform's world position is the pivot's point on screen, in pixels. Moving
// the Transform directly moves the anchored position along with it.
class RectTransform : public Component {
  public:
    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 anchoredPosition{0.f};
    vec2 sizeDelta{100.f, 100.f};

    vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(vec2 v) { anchorMin = v; }
    vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(vec2 v) { anchorMax = v; }
    vec2 Pivot() const { return pivot; }
    void SetPivot(vec2 v) { pivot = v; }
    vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(vec2 v) { anchoredPosition = v; }
    vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(vec2 v) { sizeDelta = v; }

    // As of the last layout. The rectangle's corners, relative to the pivot, in
    // its own (unscaled) canvas units.
    vec2 RectSize() const { return size_; }
    vec2 RectMin() const { return -pivot * size_; }
    // Own rectangle space (pivot at the origin) to screen pixels.
    const mat4& LocalToScreen() const { return toScreen_; }
    // Lower-left, lower-right, upper-right, upper-left, in screen pixels.
    std::array<vec2, 4> ScreenCorners() const;
    vec2 ScreenCenter() const;
    bool ContainsScreenPoint(vec2 point) const;

  private:
    friend class Canvas;
    // Places this rectangle in its parent's; returns the matrix to screen.
    void Place(vec2 parentSize, vec2 parentPivot, const mat4& parentToScreen);
    void PlaceAsRoot(vec2 size, const mat4& toScreen);

    vec2 size_{0.f};
    mat4 toScreen_{1.f};
    vec3 written_{0.f};
    bool placed_ = false;
};

}  // namespace engine
