/*
 * Chains three timed steps, each started when the one before completes; the callbacks capture
 * nothing, so they need no state object.
 */
#include "game/player/states/MeleeSlowMotion.h"

#include "engine/async/PromiseTools.h"
#include "engine/async/Tween.h"

namespace game {

void MeleeSlowMotion::Play() {
    engine::Tween::TimeScaleTo(kTimeScale, kSlowDownDuration).SetUnscaled(true).OnComplete([] {
        engine::PromiseTools::Duration(kHoldDuration, false).Done([] {
            engine::Tween::TimeScaleTo(1.f, kRecoverDuration);
        });
    });
}

}  // namespace game
