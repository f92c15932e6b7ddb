#include "game/screens/HorizontalScreenElementAnimator.h"

#include "engine/ui/RectTransform.h"

namespace game {

void HorizontalScreenElementAnimator::Register(engine::TypeRegistry& types) {
    using Self = HorizontalScreenElementAnimator;
    types.Enum<Directions>("HorizontalScreenElementAnimator.Directions",
                           {{"Left", Directions::Left}, {"Right", Directions::Right}});
    auto type = types.Component<Self>("HorizontalScreenElementAnimator");
    RegisterFields(type)
        .Field("easeShow", static_cast<engine::Ease Self::*>(&Self::easeShow))
        .Field("showFrom", &Self::showFrom)
        .Field("easeHide", static_cast<engine::Ease Self::*>(&Self::easeHide))
        .Field("hideTo", &Self::hideTo);
}

engine::vec2 HorizontalScreenElementAnimator::GetDirectionPosition(Directions direction) const {
    const float y = Rect().anchoredPosition.y;
    const float width = ElementSize().x;
    switch (direction) {
        case Directions::Left:
            return {-width, y};
        case Directions::Right:
            return {CanvasSize().x + width, y};
    }
    return engine::vec2(0.f);
}

}  // namespace game
