/*
 * Finds the graphic's rectangle and works out its final colour.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

engine::Color Graphic::DrawColor(float groupAlpha) const {
    engine::Color c = color * tint_;
    // The group fade touches only alpha; the other channels stay as tinted.
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine
