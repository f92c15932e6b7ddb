#pragma once

#include <string_view>

#include "engine/async/Ease.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/screens/AbstractBasicTweenScreenElementAnimator.h"

namespace engine {
class Canvas;
}

namespace game {

// "Vertical Move": slides the element in from above or below the screen to its
// shown place and out again. Off-screen places assume an element anchored to
// the top edge of its parent: Up is one element height above it, Down the
// canvas' reference height plus one element height below it.
class VerticalScreenElementAnimator : public AbstractBasicTweenScreenElementAnimator {
  public:
    static constexpr std::string_view Title = "Vertical Move";
    std::string_view TypeName() const override { return "VerticalScreenElementAnimator"; }

    enum class Directions { Up = 0, Down = 1 };

    // Authored.
    engine::Ease easeShow = engine::Ease::OutBack;
    Directions showFrom = Directions::Up;
    engine::Ease easeHide = engine::Ease::InBack;
    Directions hideTo = Directions::Down;

    engine::vec2 GetDirectionPosition(Directions direction) const;
    const engine::vec3& DefaultPosition() const { return defaultPosition; }

    static void Register(engine::TypeRegistry& types);

  protected:
    void OnInitialize() override;
    void Show(bool instantly) override;
    void Hide(bool instantly) override;

  private:
    engine::vec3 defaultPosition{0.f};
    engine::Ref<engine::Canvas> canvas;
};

}  // namespace game
