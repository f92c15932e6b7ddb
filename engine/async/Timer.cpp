/*
 * Counts frame time towards a duration, then settles the promise of the run and raises Finish.
 * Play and Resume let Update count; Pause keeps the elapsed time, while Stop and Complete clear
 * it.
 */
#include "engine/async/Timer.h"

#include "engine/core/Time.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

Promise<> Timer::Play() {
    if (playing) return promise;
    promise = Promise<>();
    if (duration <= 0.f) {
        // Completing settles and raises; hand back the promise of this run.
        const Promise<> run = promise;
        Complete();
        return run;
    }
    started = true;
    playing = true;
    return promise;
}

void Timer::Pause() {
    if (started) playing = false;
}

void Timer::Resume() {
    if (started) playing = true;
}

void Timer::Stop() {
    time = 0.f;
    started = false;
    playing = false;
}

void Timer::Update() {
    if (!playing) return;
    time += scaledTime ? Time::DeltaTime() : Time::UnscaledDeltaTime();
    if (duration <= time) Complete();
}

void Timer::Complete() {
    // The run is cleared before anyone is told, so a Finish handler that calls Play gets a new run
    // from zero instead of the old promise.
    time = 0.f;
    started = false;
    playing = false;
    promise.Resolve();
    Finish();
}

void Timer::Register(TypeRegistry& types) {
    types.Component<Timer>("Timer")
        .Property("duration", &Timer::Duration, &Timer::SetDuration)
        .Property("scaledTime", &Timer::ScaledTime, &Timer::SetScaledTime);
}

}  // namespace engine
