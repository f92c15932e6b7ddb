/*
 * Runs the game on a browser page: it opens a WebGL 2 context on the canvas, passes the page's
 * events to the engine's input and keeps the drawing as large as the canvas. Start acquires the
 * context, GPU, callbacks, haptics and audio in turn, and Stop releases them. The callbacks
 * receive the backend as a raw pointer, so they must be removed before it is destroyed. Pointer
 * positions pass through ToDrawable, which relies on the ratio and height that UpdateScreen stored
 * last.
 */
#include "app/WebBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <iostream>

#include "app/WebAudioSink.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/services/Haptics.h"

// The page-side helpers of app/web/library_fistfall.js.
extern "C" {
void fistfall_toggle_fullscreen();
int fistfall_can_vibrate();
void fistfall_vibrate(int milliseconds);
void fistfall_show_problem(const char* text);
double fistfall_css_dpi();
}

namespace app {

namespace {

// Compares the code of the physical key, not its letter, so steering keeps its place on other
// keyboard layouts. key is written only when the result is true.
bool SteeringKey(const char* code, engine::Key& key) {
    static constexpr struct {
        const char* code;
        engine::Key key;
    } kKeys[] = {
        {"KeyW", engine::Key::W},         {"KeyA", engine::Key::A},
        {"KeyS", engine::Key::S},         {"KeyD", engine::Key::D},
        {"ArrowUp", engine::Key::Up},     {"ArrowDown", engine::Key::Down},
        {"ArrowLeft", engine::Key::Left}, {"ArrowRight", engine::Key::Right},
    };
    for (const auto& k : kKeys) {
        if (std::strcmp(code, k.code) != 0) continue;
        key = k.key;
        return true;
    }
    return false;
}

WebBackend& Of(void* userData) {
    return *static_cast<WebBackend*>(userData);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* userData) {
    engine::Input* input = engine::Input::Current();
    if (!input) return EM_TRUE;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The list also holds fingers that did nothing in this event. Without this test, lifting
        // one finger would release the others too.
        if (!t.isChanged) continue;
        const engine::vec2 p = Of(userData).ToDrawable(t.targetX, t.targetY);
        const auto finger = static_cast<int64_t>(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) input->FingerDown(finger, p);
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) input->FingerMove(finger, p);
        if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
            input->FingerUp(finger, p);
    }
    // Handled: the browser neither scrolls nor zooms the page, nor sends the same touch again as a mouse.
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* userData) {
    engine::Input* input = engine::Input::Current();
    if (!input) return EM_FALSE;
    const engine::vec2 p = Of(userData).ToDrawable(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        input->MouseMove(p);
        return EM_FALSE;
    }
    // Only the main button acts as a press; the others stay with the browser.
    if (event->button != 0) return EM_FALSE;
    input->MouseButton(type == EMSCRIPTEN_EVENT_MOUSEDOWN, p);
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* userData) {
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down && std::strcmp(event->code, "F11") == 0) {
        // A held key repeats its keydown, which would flip fullscreen back and forth.
        if (!event->repeat) Of(userData).ToggleFullscreen();
        return EM_TRUE;
    }
    engine::Key key;
    // Other keys are left to the browser, so its own shortcuts keep working.
    if (!SteeringKey(event->code, key)) return EM_FALSE;
    if (engine::Input* input = engine::Input::Current()) input->SetKey(key, down);
    // Handled: the arrows do not scroll the page.
    return EM_TRUE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* userData) {
    Of(userData).UpdateScreen();
    return EM_FALSE;
}

EM_BOOL OnOrientation(int, const EmscriptenOrientationChangeEvent*, void* userData) {
    Of(userData).UpdateScreen();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    Of(userData).SetHidden(event->hidden);
    return EM_FALSE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    // Fingers and keys held when the page lost focus will never be released here.
    if (engine::Input* input = engine::Input::Current()) input->CancelAll();
    return EM_FALSE;
}

}  // namespace

WebBackend::WebBackend() = default;

WebBackend::~WebBackend() {
    // Harmless after an explicit Stop, which leaves context_ at 0.
    Stop();
}

bool WebBackend::Start() {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!renderer) {
        std::cerr << "fistfall: the renderer must exist before the page's canvas opens\n";
        return false;
    }
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.depth = EM_TRUE;
    context_ = emscripten_webgl_create_context(kCanvas, &attributes);
    // Failure is reported as zero or a negative number. It is reset to 0 because Stop takes
    // anything else for a live context.
    if (context_ <= 0) {
        ShowProblems("This browser has no WebGL 2, which Fistfall needs to draw.");
        context_ = 0;
        return false;
    }
    // GL calls go to the current context, so this has to precede AttachGpu.
    emscripten_webgl_make_context_current(context_);
    std::string error;
    if (!renderer->AttachGpu(error)) {
        ShowProblems("Fistfall cannot draw with this browser's WebGL 2: " + error);
        Stop();
        return false;
    }
    RegisterCallbacks();
    StartHaptics();
    if (engine::Audio* audio = engine::Audio::Current())
        audio_ = std::make_unique<WebAudioSink>(audio->GetMixer());
    // No resize event announces the initial size, so it is read once here.
    UpdateScreen();
    // The first delta counts from here, leaving out the time that set-up took.
    lastFrame_ = emscripten_get_now();
    return true;
}

void WebBackend::RegisterCallbacks() {
    emscripten_set_touchstart_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, this, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, this, EM_FALSE, OnMouse);
    // Keys are listened for on the window, because a canvas receives them only while it has the
    // focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
    emscripten_set_orientationchange_callback(this, EM_FALSE, OnOrientation);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnBlur);
}

void WebBackend::StartHaptics() {
    engine::Haptics* haptics = engine::Haptics::Current();
    // Without a motor no rumble function is installed.
    if (!haptics || !fistfall_can_vibrate()) return;
    // A phone has one motor: the pulse's length is what it can give.
    haptics->SetRumble([](const engine::RumblePulse& pulse) { fistfall_vibrate(pulse.milliseconds); });
}

void WebBackend::Stop() {
    if (!context_) return;
    // Sound stops and the listeners go before the GPU is released, so no callback reaches a
    // half-stopped backend. The renderer detaches while its context still exists, and the context
    // is destroyed last.
    audio_.reset();
    if (engine::Haptics* haptics = engine::Haptics::Current()) haptics->SetRumble(nullptr);
    emscripten_html5_remove_all_event_listeners();
    if (engine::Renderer* renderer = engine::Renderer::Current()) renderer->DetachGpu();
    emscripten_webgl_destroy_context(context_);
    context_ = 0;
}

void WebBackend::ShowProblems(const std::string& text) {
    std::cerr << "fistfall: " << text << "\n";
    fistfall_show_problem(text.c_str());
}

bool WebBackend::PumpEvents() {
    // The page's events arrived through the callbacks between animation frames.
    return true;
}

double WebBackend::FrameDelta() {
    const double now = emscripten_get_now();
    // The clock counts milliseconds: from 1000 to 1016 gives 0.016 s.
    const double delta = (now - lastFrame_) / 1000.0;
    lastFrame_ = now;
    return delta;
}

void WebBackend::SetHidden(bool hidden) {
    // Repeated reports of the same state are dropped, so the runtime is paused or resumed only on
    // a change.
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->Pause(hidden);
    // Releases for touches and keys held across the switch may never arrive.
    if (engine::Input* input = engine::Input::Current()) input->CancelAll();
    if (audio_) audio_->SetPaused(hidden);
    // The time the page spent hidden is no frame's delta.
    lastFrame_ = emscripten_get_now();
}

void WebBackend::ToggleFullscreen() {
    fistfall_toggle_fullscreen();
}

void WebBackend::UpdateScreen() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size(kCanvas, &width, &height);
    pixelRatio_ = emscripten_get_device_pixel_ratio();
    cssHeight_ = height;
    // A canvas of 360 by 640 CSS pixels at a ratio of 2.75 draws at 990 by 1760. The floor of 1
    // keeps a collapsed canvas from giving a zero size.
    const engine::vec2 drawable(std::max(1.0, std::round(width * pixelRatio_)),
                                std::max(1.0, std::round(height * pixelRatio_)));
    emscripten_set_canvas_element_size(kCanvas, static_cast<int>(drawable.x), static_cast<int>(drawable.y));
    if (engine::Renderer* renderer = engine::Renderer::Current()) renderer->SetScreenSize(drawable);
    // The density is scaled by the same ratio as the size, so it counts drawable pixels: 160 per
    // CSS inch at ratio 2 becomes 320.
    if (engine::Input* input = engine::Input::Current())
        input->SetScreen(drawable, static_cast<float>(fistfall_css_dpi() * pixelRatio_));
}

engine::vec2 WebBackend::ToDrawable(double cssX, double cssY) const {
    // CSS measures y down from the top, the drawable up from the bottom. With a height of 640 and
    // a ratio of 2, the point (100, 40) becomes (200, 1200).
    return {static_cast<float>(cssX * pixelRatio_), static_cast<float>((cssHeight_ - cssY) * pixelRatio_)};
}

}  // namespace app
