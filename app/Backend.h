#pragma once

#include <string>

namespace app {

// What drives the frame loop: the window (SDL2 + OpenGL) or the headless clock.
class Backend {
  public:
    virtual ~Backend() = default;
    // False with a printed reason when the backend cannot start.
    virtual bool Start() = 0;
    // Handles the platform's events for this frame; false once the platform asked to quit.
    virtual bool PumpEvents() = 0;
    // Seconds since the previous frame (fixed 1/60 s when headless).
    virtual double FrameDelta() = 0;
    // Shows the rendered frame (and paces to the frame-rate target).
    virtual void Present() = 0;
    virtual void Stop() = 0;
    // Tells a player who may see no terminal why the run is ending (content problems); the headless
    // run has printed them already.
    virtual void ShowProblems(const std::string& /*text*/) {}
};

}  // namespace app
