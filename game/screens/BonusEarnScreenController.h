#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/screens/ScreenController.h"

namespace engine {
class RectTransform;
}

namespace game {

// The screen that counts the bonus sequence's coins; the flow moves its counter to the middle of
// the screen before the win screen.
class BonusEarnScreenController : public ScreenController {
  public:
    static constexpr float kToMiddleDuration = 0.5f;

    std::string_view TypeName() const override { return "BonusEarnScreenController"; }

    // Authored: the counter and the point it moves to.
    engine::Ref<engine::RectTransform> bonusCurrencyView;
    engine::Ref<engine::RectTransform> bonusTargetPosition;

    engine::Promise<> AnimateCurrencyToMiddle();

    void OnCreate() override;

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;

  private:
    engine::vec2 defaultPosition{0.f};
};

}  // namespace game
