#pragma once

#include <cstdint>
#include <memory>

#include "app/Backend.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class AudioDevice;
class ConsoleOverlay;
class Window;
}  // namespace engine

namespace app {

// Drives the game in a window: a portrait, resizable SDL2 window with an
// OpenGL 3.3 core context. It turns the platform's events into the engine's
// input (the left mouse button is one touch, fingers are touches, WASD and the
// arrows steer), F11 switches fullscreen, F1 the debug console, and closing the
// window, Esc or SIGINT/SIGTERM end the run through the normal quit path.
// Minimising pauses the application and its sound. It paces frames to the engine's target
// frame rate when vertical sync is off, rumbles a connected game
// controller for haptic pulses, and opens the sound device that plays the
// engine's Audio (without one, the game plays on silently).
//
// Needs the engine's Renderer (and, when present, Input, Haptics, Audio and
// DebugConsole) to exist before Start.
class WindowBackend : public Backend {
  public:
    WindowBackend();
    ~WindowBackend() override;

    bool Start() override;
    bool PumpEvents() override;
    double FrameDelta() override;
    void Present() override;
    void Stop() override;
    void ShowProblems(const std::string& text) override;

    engine::Window* GetWindow() const { return window_.get(); }

  private:
    void Handle(const SDL_Event& event);
    void HandleKey(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandlePointer(const SDL_Event& event);
    void UpdateScreen();
    void OpenController(int deviceIndex);
    void OpenAudio();
    void CloseController();
    void Pace();

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::ConsoleOverlay> console_;
    std::unique_ptr<engine::AudioDevice> audio_;
    _SDL_GameController* controller_ = nullptr;
    uint64_t lastFrame_ = 0;
    uint64_t presentDeadline_ = 0;
    bool quit_ = false;
    bool paused_ = false;
    bool controllersReady_ = false;
};

}  // namespace app
