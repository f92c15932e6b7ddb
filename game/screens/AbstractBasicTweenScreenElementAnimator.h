#pragma once

#include "engine/async/Tween.h"
#include "game/screens/AbstractScreenElementAnimator.h"

namespace game {

// An animator that plays one tween per toggle: the tween it hands to SetTween
// finishes the toggle when it completes and runs on real time when the element
// does; a new toggle kills it without completing it.
class AbstractBasicTweenScreenElementAnimator : public AbstractScreenElementAnimator {
  public:
    const engine::Tween& GetTween() const { return tween; }

  protected:
    void SetTween(engine::Tween value);
    void Cancel() override;

  private:
    engine::Tween tween;
};

}  // namespace game
