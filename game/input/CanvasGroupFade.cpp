/*
 * Builds a tween that starts from the group's current alpha and writes each step back to it; the
 * lambdas hold a raw pointer, so the group must exist while they run.
 */
#include "game/input/CanvasGroupFade.h"

#include "engine/ui/CanvasGroup.h"

namespace game {

engine::Tween CanvasGroupFade::To(engine::CanvasGroup& group, float alpha, float duration) {
    engine::CanvasGroup* target = &group;
    return engine::Tween::To([target] { return target->Alpha(); }, [target](float a) { target->SetAlpha(a); },
                             alpha, duration)
        .SetTarget(group);
}

}  // namespace game
