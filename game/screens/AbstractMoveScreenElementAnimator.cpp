/*
 * Turns a show or hide into a change of one coordinate of the rectangle's anchored position. The
 * place captured at initialization is where a show ends, while off-screen places are computed at
 * toggle time from the current canvas and element sizes. Instant toggles write the position and
 * call Finish themselves; animated ones build a tween and hand it to SetTween.
 */
#include "game/screens/AbstractMoveScreenElementAnimator.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ElementMetrics.h"
#include "game/screens/UiTweens.h"

namespace game {

void AbstractMoveScreenElementAnimator::OnInitialize() {
    // Rect() throws until the rectangle is cached, so base initialization comes before the place
    // is read.
    AbstractBasicTweenScreenElementAnimator::OnInitialize();
    canvas = gameObject().GetComponentInParent<engine::Canvas>();
    defaultPosition = engine::vec3(Rect().anchoredPosition, 0.f);
}

engine::vec2 AbstractMoveScreenElementAnimator::CanvasSize() const {
    return ElementMetrics::CanvasSize(canvas.Get());
}

engine::vec2 AbstractMoveScreenElementAnimator::ElementSize() const {
    return ElementMetrics::RectSize(Rect());
}

engine::vec2 AbstractMoveScreenElementAnimator::OffScreenPosition(bool farSide) const {
    const int i = static_cast<int>(axis);
    // Anchored to the left or top edge: x grows into the screen, y grows out of it.
    const float inward = axis == Axis::X ? 1.f : -1.f;
    const float size = ElementSize()[i];
    engine::vec2 position = Rect().anchoredPosition;
    // With a canvas of 1000 and an element of 200, x becomes -200 on the near side and 1200 on the
    // far side; y becomes 200 and -1200.
    position[i] = farSide ? inward * (CanvasSize()[i] + size) : -inward * size;
    return position;
}

engine::Tween AbstractMoveScreenElementAnimator::Slide(float end, engine::Ease ease) {
    engine::RectTransform& rect = Rect();
    const float duration = RealAnimationDuration();
    engine::Tween slide = axis == Axis::X ? UiTweens::AnchorPosX(rect, end, duration)
                                          : UiTweens::AnchorPosY(rect, end, duration);
    return slide.SetEase(ease);
}

void AbstractMoveScreenElementAnimator::Show(bool instantly) {
    engine::RectTransform& rect = Rect();
    if (instantly) {
        rect.anchoredPosition = engine::vec2(defaultPosition);
        Finish();
        return;
    }
    const int i = static_cast<int>(axis);
    // The other coordinate stays as it stands; the instant branch restores both.
    rect.anchoredPosition[i] = ShowFromPosition()[i];
    SetTween(Slide(defaultPosition[i], easeShow));
}

void AbstractMoveScreenElementAnimator::Hide(bool instantly) {
    engine::RectTransform& rect = Rect();
    engine::Tween::KillAll(rect);
    const engine::vec2 to = HideToPosition();
    if (instantly) {
        rect.anchoredPosition = to;
        Finish();
        return;
    }
    // Unlike Show, no start is written, so a hide that interrupts a show leaves from where the
    // rectangle stands.
    SetTween(Slide(to[static_cast<int>(axis)], easeHide));
}

}  // namespace game
