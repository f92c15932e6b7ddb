#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/scene/Component.h"

namespace engine {

class Font;
class RectTransform;

// What a graphic needs to add its geometry: its rectangle (pivot at the
// origin), where that lands on screen, and the alpha of its groups.
struct GraphicContext {
    DrawList2D& list;
    const mat4& toScreen;
    vec2 rectMin;
    vec2 rectSize;
    float alpha;
    Font* font;

    vec2 ToScreen(vec2 local) const { return vec2(toScreen * vec4(local, 0.f, 1.f)); }
};

// Base of what the canvas draws: a colour and whether pointers can land on it.
// Invisible graphics (alpha 0) still catch pointers when they are raycast
// targets, which is how touch surfaces are made.
class Graphic : public Component {
  public:
    engine::Color color = Colors::White;
    bool raycastTarget = true;

    engine::Color Color() const { return color; }
    void SetColor(engine::Color value) { color = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    // A multiplier over the colour that buttons use for their pressed and disabled looks.
    void SetTint(engine::Color tint) { tint_ = tint; }
    engine::Color Tint() const { return tint_; }

    RectTransform* Rect() const;
    // Colour times tint times the groups' alpha.
    engine::Color DrawColor(float groupAlpha) const;

    virtual void Populate(const GraphicContext& context) = 0;

  private:
    engine::Color tint_ = Colors::White;
};

}  // namespace engine
