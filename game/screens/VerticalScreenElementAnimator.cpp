#include "game/screens/VerticalScreenElementAnimator.h"

#include "engine/ui/RectTransform.h"

namespace game {

void VerticalScreenElementAnimator::Register(engine::TypeRegistry& types) {
    using Self = VerticalScreenElementAnimator;
    types.Enum<Directions>("VerticalScreenElementAnimator.Directions",
                           {{"Up", Directions::Up}, {"Down", Directions::Down}});
    auto type = types.Component<Self>("VerticalScreenElementAnimator");
    RegisterFields(type)
        .Field("easeShow", static_cast<engine::Ease Self::*>(&Self::easeShow))
        .Field("showFrom", &Self::showFrom)
        .Field("easeHide", static_cast<engine::Ease Self::*>(&Self::easeHide))
        .Field("hideTo", &Self::hideTo);
}

engine::vec2 VerticalScreenElementAnimator::GetDirectionPosition(Directions direction) const {
    const float x = Rect().anchoredPosition.x;
    const float height = ElementSize().y;
    switch (direction) {
        case Directions::Up:
            return {x, height};
        case Directions::Down:
            return {x, -CanvasSize().y - height};
    }
    return engine::vec2(0.f);
}

}  // namespace game
