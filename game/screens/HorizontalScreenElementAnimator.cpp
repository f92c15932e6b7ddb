#include "game/screens/HorizontalScreenElementAnimator.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ElementMetrics.h"
#include "game/screens/UiTweens.h"

namespace game {

void HorizontalScreenElementAnimator::Register(engine::TypeRegistry& types) {
    using Self = HorizontalScreenElementAnimator;
    types.Enum<Directions>("HorizontalScreenElementAnimator.Directions",
                           {{"Left", Directions::Left}, {"Right", Directions::Right}});
    auto type = types.Component<Self>("HorizontalScreenElementAnimator");
    RegisterFields(type)
        .Field("easeShow", &Self::easeShow)
        .Field("showFrom", &Self::showFrom)
        .Field("easeHide", &Self::easeHide)
        .Field("hideTo", &Self::hideTo);
}

void HorizontalScreenElementAnimator::OnInitialize() {
    AbstractBasicTweenScreenElementAnimator::OnInitialize();
    defaultPosition = engine::vec3(Rect().anchoredPosition, 0.f);
}

engine::vec2 HorizontalScreenElementAnimator::GetDirectionPosition(Directions direction) const {
    const engine::RectTransform& rect = Rect();
    const float width = ElementMetrics::RectSize(rect).x;
    switch (direction) {
        case Directions::Left:
            return {-width, rect.anchoredPosition.y};
        case Directions::Right: {
            const auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
            return {ElementMetrics::CanvasSize(canvas).x + width, rect.anchoredPosition.y};
        }
    }
    return engine::vec2(0.f);
}

void HorizontalScreenElementAnimator::Show(bool instantly) {
    engine::RectTransform& rect = Rect();
    if (instantly) {
        rect.anchoredPosition = engine::vec2(defaultPosition);
        Finish();
        return;
    }
    rect.anchoredPosition.x = GetDirectionPosition(showFrom).x;
    SetTween(UiTweens::AnchorPosX(rect, defaultPosition.x, RealAnimationDuration()).SetEase(easeShow));
}

void HorizontalScreenElementAnimator::Hide(bool instantly) {
    engine::RectTransform& rect = Rect();
    // Stops an idle pulse on the same object where it stands.
    engine::Tween::KillAll(rect);
    const engine::vec2 to = GetDirectionPosition(hideTo);
    if (instantly) {
        rect.anchoredPosition = to;
        Finish();
        return;
    }
    SetTween(UiTweens::AnchorPosX(rect, to.x, RealAnimationDuration()).SetEase(easeHide));
}

}  // namespace game
