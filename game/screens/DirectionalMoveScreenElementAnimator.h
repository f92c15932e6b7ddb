#pragma once

#include <string>
#include <string_view>

#include "engine/scene/TypeRegistry.h"
#include "game/screens/AbstractMoveScreenElementAnimator.h"

namespace game {

// A slide along one axis whose authored directions name the two off-screen sides of that axis:
// the near one (left, up) and `FarSide` (right, down). The horizontal and the vertical move are
// this with their own direction names.
template <typename Directions, Directions FarSide>
class DirectionalMoveScreenElementAnimator : public AbstractMoveScreenElementAnimator {
  public:
    // Authored.
    Directions showFrom;
    Directions hideTo;

    // The off-screen anchored position for a direction, now.
    engine::vec2 GetDirectionPosition(Directions direction) const {
        return OffScreenPosition(direction == FarSide);
    }

  protected:
    DirectionalMoveScreenElementAnimator(Axis axis, Directions from, Directions to)
        : AbstractMoveScreenElementAnimator(axis), showFrom(from), hideTo(to) {}

    engine::vec2 ShowFromPosition() const override { return GetDirectionPosition(showFrom); }
    engine::vec2 HideToPosition() const override { return GetDirectionPosition(hideTo); }

    // Registers a slide class as `name`, its directions as "<name>.Directions" named `nearName`
    // and `farName`, and the fields every slide has.
    template <typename Self>
    static void RegisterSlide(engine::TypeRegistry& types, const std::string& name, Directions nearSide,
                              std::string nearName, std::string farName) {
        types.Enum<Directions>(name + ".Directions",
                               {{std::move(nearName), nearSide}, {std::move(farName), FarSide}});
        auto type = types.Component<Self>(name);
        Self::RegisterFields(type)
            .Field("easeShow", static_cast<engine::Ease Self::*>(&Self::easeShow))
            .Field("showFrom", static_cast<Directions Self::*>(&Self::showFrom))
            .Field("easeHide", static_cast<engine::Ease Self::*>(&Self::easeHide))
            .Field("hideTo", static_cast<Directions Self::*>(&Self::hideTo));
    }
};

}  // namespace game
