#pragma once

namespace engine {

// Frame pacing the game asks for. The window backend reads it every frame: it
// sleeps to the target rate when vertical sync is off and switches the swap
// interval when the vsync flag changes. Headless runs ignore both.
class DisplaySettings {
  public:
    // Frames per second; 0 or less means "as fast as possible".
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool VSync();
    static void SetVSync(bool enabled);
};

}  // namespace engine
