#include "engine/render/DisplaySettings.h"

namespace engine {

namespace {
// Process-wide pacing, like the frame clock: set by the game, read by the backend.
struct Pacing {
    int targetFrameRate = 60;
    bool vsync = false;
};
Pacing& State() {
    static Pacing pacing;
    return pacing;
}
}  // namespace

int DisplaySettings::TargetFrameRate() {
    return State().targetFrameRate;
}

void DisplaySettings::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

bool DisplaySettings::VSync() {
    return State().vsync;
}

void DisplaySettings::SetVSync(bool enabled) {
    State().vsync = enabled;
}

}  // namespace engine
