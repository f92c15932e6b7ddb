#pragma once

#include <cstdint>

namespace engine {

// Frame clock. The frame loop advances it; everything else reads it through the
// static accessors. Fixed steps run on scaled time, 0.02 s each.
class Time {
  public:
    static constexpr float kMaxDeltaTime = 1.f / 3.f;
    static constexpr float kDefaultFixedDeltaTime = 0.02f;

    static float DeltaTime();  // scaled; inside a fixed step it is the fixed step
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float Now();  // scaled seconds since start ("Time.time")
    static float UnscaledTime();
    static double RealtimeSinceStartup();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float FixedTime();
    static uint64_t FrameCount();
    static bool InFixedTimeStep();

    // Frame-loop side. BeginFrame caps the real delta and returns how many fixed
    // steps are due this frame.
    static int BeginFrame(double realDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void EndFrame();
    static void Reset();
};

}  // namespace engine
