/*
 * Holds the tween that drives the current toggle and ties its completion to Finish.
 */
#include "game/screens/AbstractBasicTweenScreenElementAnimator.h"

namespace game {

void AbstractBasicTweenScreenElementAnimator::SetTween(engine::Tween value) {
    if (value) {
        // Tested in the callback, so a completion after the animator is gone does nothing.
        engine::Ref<AbstractBasicTweenScreenElementAnimator> self(this);
        value.OnComplete([self] {
            if (self) self->Finish();
        });
        value.SetUnscaled(Unscaled());
    }
    tween = std::move(value);
}

void AbstractBasicTweenScreenElementAnimator::Cancel() {
    tween.Kill();
}

}  // namespace game
