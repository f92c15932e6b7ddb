/*
 * Runs showing and hiding through one fade, with the ends of the range swapped.
 */
#include "game/screens/AbstractFadeScreenElementAnimator.h"

namespace game {

void AbstractFadeScreenElementAnimator::Show(bool instantly) {
    FadeBetween(fade.x, fade.y, easeShow, instantly);
}

void AbstractFadeScreenElementAnimator::Hide(bool instantly) {
    FadeBetween(fade.y, fade.x, easeHide, instantly);
}

void AbstractFadeScreenElementAnimator::FadeBetween(float from, float to, engine::Ease ease, bool instantly) {
    // Comes first, so a tween still running cannot overwrite the alpha set below or finish the new
    // toggle early.
    Cancel();
    if (instantly) {
        ApplyAlpha(to);
        // No tween runs on this path, so nothing else would report the end.
        Finish();
        return;
    }
    AbstractFadeScreenElementAnimator* self = this;
    SetTween(engine::Tween::FromTo([self] { return self->GetAlpha(); },
                                   [self](float a) { self->ApplyAlpha(a); }, from, to,
                                   RealAnimationDuration())
                 .SetEase(ease)
                 .SetTarget(*this));
}

}  // namespace game
