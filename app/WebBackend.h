#pragma once

#include <memory>
#include <string>

#include "app/Backend.h"
#include "engine/core/Math.h"

namespace app {

class WebAudioSink;

// Drives the game in a browser page: a WebGL 2 context on the page's canvas, sized to the canvas in
// device pixels and kept so through resizes and orientation changes. It turns the page's events
// into the engine's input (every finger of a touch screen is a touch, the left mouse button is one,
// WASD and the arrows steer), pauses the game and its sound while the page is hidden, goes
// fullscreen on F11 (the page's own button does too), buzzes the phone through the vibration API
// for haptic pulses, and plays the engine's Audio through the page's sound output. The browser
// presents each frame itself when the animation-frame callback returns.
//
// Needs the engine's Renderer (and, when present, Input, Haptics and Audio) to exist before Start.
class WebBackend : public Backend {
  public:
    static constexpr const char* kCanvas = "#canvas";

    WebBackend();
    ~WebBackend() override;

    bool Start() override;
    bool PumpEvents() override;
    double FrameDelta() override;
    void Present() override {}
    void Stop() override;
    void ShowProblems(const std::string& text) override;

    // The page's visibility changed: a hidden page pauses the game and its sound.
    void SetHidden(bool hidden);
    // Fits the drawable to the canvas' size on the page (after a resize or a turn of the phone).
    void UpdateScreen();
    void ToggleFullscreen();
    // CSS pixels on the canvas (from its top-left corner) to the engine's drawable pixels from the
    // bottom.
    engine::vec2 ToDrawable(double cssX, double cssY) const;

  private:
    void RegisterCallbacks();
    void StartHaptics();

    std::unique_ptr<WebAudioSink> audio_;
    int context_ = 0;
    double lastFrame_ = 0.0;
    double cssHeight_ = 1.0;
    double pixelRatio_ = 1.0;
    bool hidden_ = false;
};

}  // namespace app
