/*
 * Keeps one process-wide clock that turns real frame time into capped, scaled and fixed time. The
 * loop calls BeginFrame, then wraps each step it reports in BeginFixedStep and EndFixedStep.
 * Between those two, DeltaTime and Now answer with fixed-step values, so the same calling code
 * works in both places.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

namespace {
struct Clock {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    float timeScale = 1.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float fixedDeltaTime = Time::kDefaultFixedDeltaTime;
    double fixedTime = 0.0;
    // Scaled time not yet spent on fixed steps; the remainder carries over to the next frame.
    double fixedAccumulator = 0.0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};
Clock clock;
}  // namespace

float Time::DeltaTime() {
    return clock.inFixedStep ? clock.fixedDeltaTime : clock.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return clock.unscaledDeltaTime;
}
float Time::TimeScale() {
    return clock.timeScale;
}
void Time::SetTimeScale(float scale) {
    clock.timeScale = std::max(0.f, scale);
}
float Time::Now() {
    return static_cast<float>(clock.inFixedStep ? clock.fixedTime : clock.time);
}
float Time::UnscaledTime() {
    return static_cast<float>(clock.unscaledTime);
}
double Time::RealtimeSinceStartup() {
    return clock.realtime;
}
float Time::FixedDeltaTime() {
    return clock.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    // The floor keeps the step above zero, without which the loop in BeginFrame would not end.
    clock.fixedDeltaTime = std::max(1e-4f, step);
}
float Time::FixedTime() {
    return static_cast<float>(clock.fixedTime);
}
uint64_t Time::FrameCount() {
    return clock.frameCount;
}
bool Time::InFixedTimeStep() {
    return clock.inFixedStep;
}

int Time::BeginFrame(double realDelta) {
    // Counts frames begun: work requested during frame N (or between N and N+1) sees N.
    ++clock.frameCount;
    clock.realtime += realDelta;
    // After a 2 s stall the game clocks move by 1/3 s, while realtime above takes all of it.
    const float capped = std::clamp(static_cast<float>(realDelta), 0.f, kMaxDeltaTime);
    clock.unscaledDeltaTime = capped;
    clock.deltaTime = capped * clock.timeScale;
    clock.unscaledTime += capped;
    clock.time += clock.deltaTime;
    clock.fixedAccumulator += clock.deltaTime;
    // A small tolerance keeps 0.02 s of float time from rounding into a skipped step.
    const double step = clock.fixedDeltaTime;
    int steps = 0;
    // 0.05 s at a step of 0.02 gives two steps and leaves 0.01.
    while (clock.fixedAccumulator + 1e-7 >= step) {
        clock.fixedAccumulator -= step;
        ++steps;
    }
    return steps;
}

void Time::BeginFixedStep() {
    clock.inFixedStep = true;
    // Advanced first, so code inside the step sees the time at its end.
    clock.fixedTime += clock.fixedDeltaTime;
}

void Time::EndFixedStep() {
    clock.inFixedStep = false;
}
void Time::EndFrame() {}
void Time::Reset() {
    clock = Clock{};
}

}  // namespace engine
