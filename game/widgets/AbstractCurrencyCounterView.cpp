/*
 * Adds an icon animation to the promises the base counter returns for one increase, so waiting for
 * the whole list also waits for the icon.
 */
#include "game/widgets/AbstractCurrencyCounterView.h"

#include "engine/async/Sequence.h"
#include "engine/async/TransformTweens.h"
#include "engine/async/Tweens.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {

constexpr float kCoinBeatScale = 2.f;

}  // namespace

std::vector<engine::Promise<>> AbstractCurrencyCounterView::OnIncrease(float animationDuration) {
    std::vector<engine::Promise<>> animations = AbstractCounterView::OnIncrease(animationDuration);
    if (!coinImage) return animations;
    const float half = animationDuration * 0.5f;
    engine::Sequence beat = engine::Sequence::Create();
    // Both targets are absolute scales, so the icon ends at 1 whatever scale it had before. A
    // duration of 0.4 gives 0.2 up and 0.2 down.
    beat.Append(engine::TransformTweens::Scale(*coinImage, kCoinBeatScale, half))
        .Append(engine::TransformTweens::Scale(*coinImage, 1.f, half));
    beat.SetUnscaled(true).SetTarget(*coinImage);
    animations.push_back(engine::Tweens::GetPromise(beat));
    return animations;
}

}  // namespace game
