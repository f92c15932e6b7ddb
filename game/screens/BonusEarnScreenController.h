#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/level/IBonusScreen.h"
#include "game/screens/ScreenController.h"

namespace engine {
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace game {

class BonusCurrencyView;

// The screen that counts the bonus sequence's coins: it starts from 0 at its place at the top,
// and the flow moves the counter to the middle of the screen before the win screen.
class BonusEarnScreenController : public ScreenController, public IBonusScreen {
  public:
    static constexpr float kToMiddleDuration = 0.5f;

    // Authored: the counter (the one bound in the container when not set) and the point it moves to.
    engine::Ref<BonusCurrencyView> bonusCurrencyView;
    engine::Ref<engine::RectTransform> bonusTargetPosition;

    engine::Promise<> AnimateCurrencyToMiddle();
    // Shows the screen at normal speed.
    engine::Promise<> ShowBonusScreen() override;
    // The first touch filter on the screen's object or below, active or not.
    InputFilterController* TapSurface() const override;

    void Inject(engine::Injector& injector) override;

    static void Register(engine::TypeRegistry& types);

  protected:
    engine::Promise<> OnPreToggle(bool toggle, bool instantly) override;

  private:
    engine::RectTransform* CounterRect() const;

    engine::vec2 defaultPosition{0.f};
};

}  // namespace game
