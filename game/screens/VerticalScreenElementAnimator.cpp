#include "game/screens/VerticalScreenElementAnimator.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ElementMetrics.h"
#include "game/screens/UiTweens.h"

namespace game {

void VerticalScreenElementAnimator::Register(engine::TypeRegistry& types) {
    using Self = VerticalScreenElementAnimator;
    types.Enum<Directions>("VerticalScreenElementAnimator.Directions",
                           {{"Up", Directions::Up}, {"Down", Directions::Down}});
    auto type = types.Component<Self>("VerticalScreenElementAnimator");
    RegisterFields(type)
        .Field("easeShow", &Self::easeShow)
        .Field("showFrom", &Self::showFrom)
        .Field("easeHide", &Self::easeHide)
        .Field("hideTo", &Self::hideTo);
}

void VerticalScreenElementAnimator::OnInitialize() {
    AbstractBasicTweenScreenElementAnimator::OnInitialize();
    canvas = gameObject().GetComponentInParent<engine::Canvas>();
    defaultPosition = engine::vec3(Rect().anchoredPosition, 0.f);
}

engine::vec2 VerticalScreenElementAnimator::GetDirectionPosition(Directions direction) const {
    const engine::RectTransform& rect = Rect();
    const float height = ElementMetrics::RectSize(rect).y;
    switch (direction) {
        case Directions::Up:
            return {rect.anchoredPosition.x, height};
        case Directions::Down:
            return {rect.anchoredPosition.x, -ElementMetrics::ReferenceResolution(canvas.Get()).y - height};
    }
    return engine::vec2(0.f);
}

void VerticalScreenElementAnimator::Show(bool instantly) {
    engine::RectTransform& rect = Rect();
    if (instantly) {
        rect.anchoredPosition = engine::vec2(defaultPosition);
        Finish();
        return;
    }
    rect.anchoredPosition.y = GetDirectionPosition(showFrom).y;
    SetTween(UiTweens::AnchorPosY(rect, defaultPosition.y, RealAnimationDuration()).SetEase(easeShow));
}

void VerticalScreenElementAnimator::Hide(bool instantly) {
    engine::RectTransform& rect = Rect();
    engine::Tween::KillAll(rect);
    const engine::vec2 to = GetDirectionPosition(hideTo);
    if (instantly) {
        rect.anchoredPosition = to;
        Finish();
        return;
    }
    SetTween(UiTweens::AnchorPosY(rect, to.y, RealAnimationDuration()).SetEase(easeHide));
}

}  // namespace game
