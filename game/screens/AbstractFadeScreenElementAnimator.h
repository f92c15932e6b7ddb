#pragma once

#include "engine/async/Ease.h"
#include "engine/core/Math.h"
#include "game/screens/AbstractBasicTweenScreenElementAnimator.h"

namespace game {

// Fades the element between a hidden alpha (fade.x) and a shown alpha (fade.y);
// subclasses say what the alpha belongs to.
class AbstractFadeScreenElementAnimator : public AbstractBasicTweenScreenElementAnimator {
  public:
    // Authored.
    engine::vec2 fade{0.f, 1.f};  // x hidden alpha, y shown alpha
    engine::Ease easeShow = engine::Ease::OutQuad;
    engine::Ease easeHide = engine::Ease::InQuad;

  protected:
    virtual float GetAlpha() const = 0;
    virtual void ApplyAlpha(float alpha) = 0;

    void Show(bool instantly) override;
    void Hide(bool instantly) override;

  private:
    void FadeBetween(float from, float to, engine::Ease ease, bool instantly);
};

}  // namespace game
