#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct WindowOptions {
    std::string title = "Fistfall";
    // Zero: a portrait 9:16 window fitted to the display.
    int width = 0;
    int height = 0;
    bool hidden = false;
    // Accept a display-less (offscreen) video driver; tests and tools only,
    // since nobody would see the game's window.
    bool allowOffscreen = false;
    bool vsync = false;
};

// The game's window with its OpenGL 3.3 core context, current on the thread
// that opened it. Resizable; F11-style fullscreen through SetFullscreen. No
// platform type leaves it: the backend reaches the native handles through
// NativeWindow/NativeContext.
class Window {
  public:
    // nullptr with the reason (no display, no OpenGL 3.3).
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size of the drawable surface in pixels (what the renderer draws).
    vec2 DrawableSize() const;
    // The size in window coordinates (what mouse events report).
    vec2 WindowSize() const;
    // Dots per inch of the display the window is on; a desktop default when unknown.
    float Dpi() const;
    uint32_t Id() const;

    bool Fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    void SetVSync(bool enabled);
    bool VSync() const { return vsync_; }
    void Swap();

    void* NativeWindow() const { return window_; }
    void* NativeContext() const { return context_; }

  private:
    Window() = default;

    void* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    // Where the window stood before it went fullscreen, to go back to.
    struct Bounds {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    } windowed_;
};

}  // namespace engine
