/*
 * Builds tweens that read and write a rectangle's anchored position through a pair of lambdas,
 * from wherever it stands to the given end.
 */
#include "game/screens/UiTweens.h"

#include "engine/ui/RectTransform.h"

namespace game {

engine::Tween UiTweens::AnchorPos(engine::RectTransform& rect, engine::vec2 end, float duration) {
    // The lambdas run after this call has returned, so they copy a pointer to the rectangle.
    engine::RectTransform* r = &rect;
    return engine::Tween::To([r] { return r->anchoredPosition; },
                             [r](const engine::vec2& p) { r->anchoredPosition = p; }, end, duration)
        .SetTarget(rect);
}

engine::Tween UiTweens::AnchorPosX(engine::RectTransform& rect, float end, float duration) {
    engine::RectTransform* r = &rect;
    // Only x is read and written, so a tween of y can run alongside.
    return engine::Tween::To([r] { return r->anchoredPosition.x; },
                             [r](float x) { r->anchoredPosition.x = x; }, end, duration)
        .SetTarget(rect);
}

engine::Tween UiTweens::AnchorPosY(engine::RectTransform& rect, float end, float duration) {
    engine::RectTransform* r = &rect;
    return engine::Tween::To([r] { return r->anchoredPosition.y; },
                             [r](float y) { r->anchoredPosition.y = y; }, end, duration)
        .SetTarget(rect);
}

}  // namespace game
