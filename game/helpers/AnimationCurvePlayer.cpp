/*
 * Advances a curve on the clock picked by mode and raises Tick with each value. Update serves the
 * scaled and unscaled modes and FixedUpdate the fixed one, so a player moves in just one of them;
 * both go through Step, which also ends playback.
 */
#include "game/helpers/AnimationCurvePlayer.h"

#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/scene/TypeRegistry.h"

namespace game {

void AnimationCurvePlayer::Factory::Inject(engine::Injector& injector) {
    container = &injector.GetContainer();
}

AnimationCurvePlayer& AnimationCurvePlayer::Factory::Create(const engine::ScaledAnimationCurve& curve,
                                                            Modes mode) {
    // The container arrives through Inject, so a factory that was constructed by hand cannot
    // create players.
    if (!container) throw std::logic_error("AnimationCurvePlayer::Factory used before it was injected");
    auto& player = container->InstantiateComponentOnNewGameObject<AnimationCurvePlayer>();
    player.SetScaledAnimationCurve(curve);
    player.SetMode(mode);
    return player;
}

void AnimationCurvePlayer::Play() {
    isPlaying = true;
    t = 0.f;
    // A zero step raises Tick at t = 0 without waiting for the next update.
    Step(0.f);
}

void AnimationCurvePlayer::Stop() {
    isPlaying = false;
}

void AnimationCurvePlayer::Update() {
    if (!isPlaying || mode == Modes::Fixed) return;
    Step(mode == Modes::Unscaled ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime());
}

void AnimationCurvePlayer::FixedUpdate() {
    if (!isPlaying || mode != Modes::Fixed) return;
    Step(engine::Time::FixedDeltaTime());
}

void AnimationCurvePlayer::Step(float delta) {
    // Time is scaled by the curve's X length, so one second covers it all: with X = 2, a delta of
    // 0.25 adds 0.5.
    t += scaledAnimationCurve.X() * delta;
    if (!Tick.Empty()) Tick(scaledAnimationCurve.Evaluate(t));
    if (t > scaledAnimationCurve.X()) isPlaying = false;
}

void AnimationCurvePlayer::Register(engine::TypeRegistry& types) {
    types.Component<AnimationCurvePlayer>("AnimationCurvePlayer")
        .Field("scaledAnimationCurve", &AnimationCurvePlayer::scaledAnimationCurve)
        .Field("mode", &AnimationCurvePlayer::mode);
}

}  // namespace game
