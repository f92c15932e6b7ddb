/*
 * Runs the game in an SDL window. Start opens the window first, because the renderer, the console
 * overlay and the screen size all depend on it, and Stop takes things down with the window last.
 * Each frame, PumpEvents drains the event queue into the engine's input and refreshes the screen
 * size, FrameDelta measures the time passed, and Present draws the console, swaps and waits if
 * needed. Quit requests only set a flag or a signal state, which PumpEvents reports by returning
 * false.
 */
#include "app/WindowBackend.h"

#include <SDL2/SDL.h>

#include <iostream>

#include "app/QuitSignals.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/console/ConsoleOverlay.h"
#include "engine/input/Input.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/services/DebugConsole.h"
#include "engine/services/Haptics.h"

namespace app {

namespace {

// Scancodes stand for key positions, so the WASD block stays in place on other keyboard layouts.
// The key argument is written only when the result is true.
bool SteeringKey(SDL_Scancode code, engine::Key& key) {
    switch (code) {
        case SDL_SCANCODE_W:
            key = engine::Key::W;
            return true;
        case SDL_SCANCODE_A:
            key = engine::Key::A;
            return true;
        case SDL_SCANCODE_S:
            key = engine::Key::S;
            return true;
        case SDL_SCANCODE_D:
            key = engine::Key::D;
            return true;
        case SDL_SCANCODE_UP:
            key = engine::Key::Up;
            return true;
        case SDL_SCANCODE_DOWN:
            key = engine::Key::Down;
            return true;
        case SDL_SCANCODE_LEFT:
            key = engine::Key::Left;
            return true;
        case SDL_SCANCODE_RIGHT:
            key = engine::Key::Right;
            return true;
        default:
            return false;
    }
}

double Seconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

WindowBackend::WindowBackend() = default;

// Stop returns at once when the window is gone, so an explicit Stop beforehand does no harm.
WindowBackend::~WindowBackend() {
    Stop();
}

bool WindowBackend::Start() {
    QuitSignals::Install();
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!renderer) {
        std::cerr << "fistfall: the renderer must exist before the window opens\n";
        return false;
    }
    engine::WindowOptions options;
    options.vsync = engine::DisplaySettings::VSync();
    std::string error;
    window_ = engine::Window::Open(options, error);
    if (!window_) {
        std::cerr << "fistfall: " << error << "\n";
        return false;
    }
    if (!renderer->AttachGpu(error)) {
        std::cerr << "fistfall: " << error << "\n";
        // Stop does nothing without a window, so dropping it here means a failed attach is not
        // followed by a detach.
        window_.reset();
        return false;
    }
    if (engine::DebugConsole* console = engine::DebugConsole::Current()) {
        console_ = std::make_unique<engine::ConsoleOverlay>(*console, window_->NativeWindow(),
                                                            window_->NativeContext());
    }
    // A failure is not fatal; the flag records whether Stop has a subsystem to quit.
    controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    OpenAudio();
    UpdateScreen();
    // Both clocks start after the set-up work, so the first FrameDelta does not include the time
    // it took.
    lastFrame_ = SDL_GetPerformanceCounter();
    presentDeadline_ = lastFrame_;
    return true;
}

void WindowBackend::OpenAudio() {
    engine::Audio* audio = engine::Audio::Current();
    if (!audio) return;
    std::string error;
    audio_ = engine::AudioDevice::Open(audio->GetMixer(), error);
    if (!audio_) std::cerr << "fistfall: no sound (" << error << "); playing on silently\n";
}

void WindowBackend::Stop() {
    if (!window_) return;
    audio_.reset();
    // The overlay was built on the window's native handles, so it goes before the window does.
    console_.reset();
    CloseController();
    if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    controllersReady_ = false;
    // Detached while the window, and with it the graphics context, still exists.
    if (engine::Renderer* renderer = engine::Renderer::Current()) renderer->DetachGpu();
    window_.reset();
}

void WindowBackend::ShowProblems(const std::string& text) {
    // Blocks until the player closes it: the game quits right after.
    SDL_Window* window = window_ ? static_cast<SDL_Window*>(window_->NativeWindow()) : nullptr;
    // A null parent is allowed, so problems can be shown even when no window was opened.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Fistfall cannot go on", text.c_str(), window);
}

bool WindowBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // Compared on every pump, so a changed setting takes effect while the game runs.
    if (window_ && window_->VSync() != engine::DisplaySettings::VSync()) {
        window_->SetVSync(engine::DisplaySettings::VSync());
    }
    // The size is read on every pump, which is why window resize events need no case of their own.
    UpdateScreen();
    // A quit event does not cut the loop above short; the remaining events are still handled
    // first.
    return !quit_ && !QuitSignals::Received();
}

double WindowBackend::FrameDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double delta = Seconds(now - lastFrame_);
    lastFrame_ = now;
    return delta;
}

void WindowBackend::Present() {
    if (!window_) return;
    // Drawn after the game's frame and before the swap, so the console lies on top of the picture.
    if (console_) console_->Render();
    window_->Swap();
    Pace();
}

// Holds the frame rate by waiting for a deadline that moves on by one period per frame. It
// dereferences the window, so Present checks for one first.
void WindowBackend::Pace() {
    const int target = engine::DisplaySettings::TargetFrameRate();
    const uint64_t now = SDL_GetPerformanceCounter();
    if (window_->VSync() || target <= 0) {
        // Keeps the deadline current while pacing is off, so that turning it on later starts from
        // the present moment.
        presentDeadline_ = now;
        return;
    }
    const auto period = static_cast<uint64_t>(static_cast<double>(SDL_GetPerformanceFrequency()) / target);
    // Added to the old deadline rather than to now, so a frame that ends 2 ms late shortens the
    // next wait by 2 ms and the average rate holds. At 60 frames per second the period is about
    // 16.7 ms, and the restart below applies once the new deadline is more than about 67 ms past.
    presentDeadline_ += period;
    // Fallen far behind (a stall, a breakpoint): start counting afresh.
    if (presentDeadline_ + period * 4 < now) presentDeadline_ = now;
    for (uint64_t t = SDL_GetPerformanceCounter(); t < presentDeadline_; t = SDL_GetPerformanceCounter()) {
        // Sleep while more than a couple of milliseconds remain, then spin to the deadline.
        const double left = Seconds(presentDeadline_ - t);
        // SDL_Delay may sleep longer than asked, so a millisecond is held back: with 10.5 ms left
        // it sleeps 9 ms and spins through the rest.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
    }
}

void WindowBackend::UpdateScreen() {
    if (!window_) return;
    const engine::vec2 drawable = window_->DrawableSize();
    const engine::vec2 windowSize = window_->WindowSize();
    // Drawable pixels per window unit: a drawable 1600 wide in a window 800 wide gives 2, which
    // scales the DPI to drawable pixels below. A window of zero width falls back to 1.
    const float density = windowSize.x > 0.f ? drawable.x / windowSize.x : 1.f;
    if (engine::Renderer* renderer = engine::Renderer::Current()) renderer->SetScreenSize(drawable);
    if (engine::Input* input = engine::Input::Current()) input->SetScreen(drawable, window_->Dpi() * density);
}

void WindowBackend::Handle(const SDL_Event& event) {
    // The console sees events first, and one it takes goes no further, so it does not also steer
    // the game.
    if (console_ && console_->HandleEvent(&event)) return;
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(event);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event the field is a device index, which is what opening needs. SDL also
            // sends it for controllers already connected at start-up, so Start does not look for
            // them.
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController();
            break;
        default:
            HandlePointer(event);
            break;
    }
}

void WindowBackend::HandleKey(const SDL_Event& event) {
    const bool down = event.type == SDL_KEYDOWN;
    const SDL_Scancode code = event.key.keysym.scancode;
    if (down && code == SDL_SCANCODE_ESCAPE) quit_ = true;
    // Holding the key down sends repeated key-down events, which would otherwise keep flipping the
    // mode.
    if (down && code == SDL_SCANCODE_F11 && !event.key.repeat) window_->SetFullscreen(!window_->Fullscreen());
    engine::Key key;
    engine::Input* input = engine::Input::Current();
    if (input && SteeringKey(code, key)) input->SetKey(key, down);
}

void WindowBackend::HandleWindowEvent(const SDL_Event& event) {
    engine::Runtime* runtime = engine::Runtime::Current();
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A key released while another window has the focus is not reported here, so it would
            // otherwise seem held.
            if (engine::Input* input = engine::Input::Current()) input->CancelAll();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The flag pairs the two Pause calls: a restore without a minimise before it, as when
            // leaving the maximised state, does not touch the runtime.
            if (runtime && !paused_) runtime->Pause(true);
            paused_ = true;
            if (audio_) audio_->SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (runtime && paused_) runtime->Pause(false);
            paused_ = false;
            if (audio_) audio_->SetPaused(false);
            break;
        default:
            break;
    }
}

// Mouse positions arrive in window coordinates from the top; fingers as
// fractions of the window. Input wants drawable pixels from the bottom.
void WindowBackend::HandlePointer(const SDL_Event& event) {
    engine::Input* input = engine::Input::Current();
    if (!input || !window_) return;
    const engine::vec2 drawable = window_->DrawableSize();
    // At least 1 on each axis, so the scale below does not divide by zero.
    const engine::vec2 windowSize = glm::max(window_->WindowSize(), engine::vec2(1.f));
    auto fromMouse = [&](int x, int y) {
        const engine::vec2 scale = drawable / windowSize;
        // With a 400 by 800 window and an 800 by 1600 drawable, the mouse at (100, 200) becomes
        // (200, 1200).
        return engine::vec2(x * scale.x, drawable.y - y * scale.y);
    };
    // Fractions need no window size: on the same drawable a finger at (0.25, 0.25) also lands on
    // (200, 1200).
    auto fromFinger = [&](float x, float y) { return engine::vec2(x * drawable.x, (1.f - y) * drawable.y); };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches that SDL also reports as mouse events arrive as fingers already.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            input->MouseButton(event.type == SDL_MOUSEBUTTONDOWN, fromMouse(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            input->MouseMove(fromMouse(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // And mouse presses that SDL also reports as fingers arrive as the mouse.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const engine::vec2 p = fromFinger(event.tfinger.x, event.tfinger.y);
            const auto finger = static_cast<int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) input->FingerDown(finger, p);
            if (event.type == SDL_FINGERMOTION) input->FingerMove(finger, p);
            if (event.type == SDL_FINGERUP) input->FingerUp(finger, p);
            break;
        }
        default:
            break;
    }
}

void WindowBackend::OpenController(int deviceIndex) {
    // One controller is used at a time; others that connect while it is open are ignored.
    if (controller_ || !SDL_IsGameController(deviceIndex)) return;
    controller_ = SDL_GameControllerOpen(deviceIndex);
    engine::Haptics* haptics = engine::Haptics::Current();
    if (!controller_ || !haptics) return;
    _SDL_GameController* pad = controller_;
    // The callback keeps the bare controller pointer, so it must be removed before the controller
    // is closed. Strengths are expected from 0 to 1 and scaled to SDL's 16-bit range, so 0.5
    // becomes 32767.
    haptics->SetRumble([pad](const engine::RumblePulse& pulse) {
        SDL_GameControllerRumble(pad, static_cast<Uint16>(pulse.lowFrequency * 0xFFFF),
                                 static_cast<Uint16>(pulse.highFrequency * 0xFFFF),
                                 static_cast<Uint32>(pulse.milliseconds));
    });
}

void WindowBackend::CloseController() {
    if (!controller_) return;
    // Cleared first, so no later pulse reaches a closed controller.
    if (engine::Haptics* haptics = engine::Haptics::Current()) haptics->SetRumble(nullptr);
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
}

}  // namespace app
