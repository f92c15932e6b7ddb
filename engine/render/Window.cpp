#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

constexpr float kDesktopDpi = 96.f;

SDL_Window* AsWindow(void* w) {
    return static_cast<SDL_Window*>(w);
}

// Portrait 9:16, as tall as most of the display allows.
void FitPortrait(int& width, int& height) {
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    height = std::max(320, static_cast<int>(usable.h * 0.9f));
    width = height * 9 / 16;
    if (width > usable.w) {
        width = usable.w;
        height = width * 16 / 9;
    }
}

bool HeadlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return true;
    const std::string_view name(driver);
    return name == "offscreen" || name == "dummy";
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    if (!options.allowOffscreen && HeadlessDriver()) {
        error = "no display (video driver '" +
                std::string(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") + "')";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int width = options.width;
    int height = options.height;
    if (width <= 0 || height <= 0) FitPortrait(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!sdlWindow) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto window = std::unique_ptr<Window>(new Window());
    window->window_ = sdlWindow;
    window->context_ = context;
    window->SetVSync(options.vsync);
    return window;
}

Window::~Window() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(AsWindow(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

vec2 Window::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(AsWindow(window_), &w, &h);
    return {w, h};
}

vec2 Window::WindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(AsWindow(window_), &w, &h);
    return {w, h};
}

float Window::Dpi() const {
    float dpi = 0.f;
    const int display = SDL_GetWindowDisplayIndex(AsWindow(window_));
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return kDesktopDpi;
    // Some drivers report nonsense; keep to a plausible range.
    return dpi >= 50.f && dpi <= 1000.f ? dpi : kDesktopDpi;
}

uint32_t Window::Id() const {
    return SDL_GetWindowID(AsWindow(window_));
}

// Fullscreen is a borderless window over the whole display rather than the platform's fullscreen
// state: that state needs a window manager to carry it out, and without one (a bare X server) the
// platform reports the display's size while the window keeps its own, so the picture came out
// cropped and pointers landed off their buttons. Moving and sizing the window ourselves works
// with or without a window manager, and the drawable size always tells the truth.
void Window::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    SDL_Window* window = AsWindow(window_);
    if (fullscreen) {
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display) != 0) return;
        SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, display.x, display.y);
        SDL_SetWindowSize(window, display.w, display.h);
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
    }
    SDL_RaiseWindow(window);
    fullscreen_ = fullscreen;
}

void Window::SetVSync(bool enabled) {
    SDL_GL_SetSwapInterval(enabled ? 1 : 0);
    vsync_ = enabled;
}

void Window::Swap() {
    SDL_GL_SwapWindow(AsWindow(window_));
}

}  // namespace engine
