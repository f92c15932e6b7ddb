#pragma once

#include <string_view>

#include "engine/async/Ease.h"
#include "engine/core/Math.h"
#include "game/screens/AbstractBasicTweenScreenElementAnimator.h"

namespace game {

// "Horizontal Move": slides the element in from one side of the screen to its
// shown place and out to a side. Off-screen places assume an element anchored
// to the left edge of its parent: Left is one element width left of x = 0,
// Right one element width beyond the canvas' width.
class HorizontalScreenElementAnimator : public AbstractBasicTweenScreenElementAnimator {
  public:
    static constexpr std::string_view Title = "Horizontal Move";
    std::string_view TypeName() const override { return "HorizontalScreenElementAnimator"; }

    enum class Directions { Left = 0, Right = 1 };

    // Authored.
    engine::Ease easeShow = engine::Ease::OutBack;
    Directions showFrom = Directions::Left;
    engine::Ease easeHide = engine::Ease::InBack;
    Directions hideTo = Directions::Right;

    // The off-screen anchored position for a direction, now.
    engine::vec2 GetDirectionPosition(Directions direction) const;
    const engine::vec3& DefaultPosition() const { return defaultPosition; }

    static void Register(engine::TypeRegistry& types);

  protected:
    void OnInitialize() override;
    void Show(bool instantly) override;
    void Hide(bool instantly) override;

  private:
    engine::vec3 defaultPosition{0.f};
};

}  // namespace game
