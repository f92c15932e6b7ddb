#include "game/player/states/MeleeSlowMotion.h"

#include "engine/async/Tween.h"
#include "game/helpers/PromiseTools.h"

namespace game {

void MeleeSlowMotion::Play() {
    engine::Tween::TimeScaleTo(kTimeScale, kSlowDownDuration).SetUnscaled(true).OnComplete([] {
        PromiseTools::Duration(kHoldDuration, false).Done([] {
            engine::Tween::TimeScaleTo(1.f, kRecoverDuration);
        });
    });
}

}  // namespace game
