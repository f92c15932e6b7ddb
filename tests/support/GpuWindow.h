#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace testing_support {

// A hidden window whose OpenGL context the renderer draws with, for render
// tests. Open() fails (with the reason in `error`) when no display can be
// opened; tests then skip.
struct GpuWindow {
    std::unique_ptr<engine::Window> window;
    engine::Renderer* renderer = nullptr;
    std::string error;

    bool Open(engine::Renderer& target, int width, int height) {
        engine::WindowOptions options;
        options.hidden = true;
        options.allowOffscreen = true;
        options.width = width;
        options.height = height;
        window = engine::Window::Open(options, error);
        if (!window) return false;
        if (!target.AttachGpu(error)) {
            window.reset();
            return false;
        }
        renderer = &target;
        target.SetScreenSize({width, height});
        return true;
    }

    ~GpuWindow() {
        if (renderer) renderer->DetachGpu();
    }
};

}  // namespace testing_support

// Skips the test when there is no display to draw on.
#define OPEN_GPU_OR_SKIP(gpu, renderer, width, height)                               \
    do {                                                                             \
        if (!(gpu).Open((renderer), (width), (height))) GTEST_SKIP() << (gpu).error; \
    } while (false)
