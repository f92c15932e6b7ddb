#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "engine/render/Window.h"

namespace {

// Lets the window system carry out what was asked and the window hear of it.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
}

// F11 and back: the drawable covers the whole display, then returns to the window it was, and the
// window itself (not only the size the platform reports) went there.
TEST(WindowTest, FullscreenCoversTheDisplayAndLeavingItRestoresTheWindow) {
    engine::WindowOptions options;
    options.width = 360;
    options.height = 640;
    options.allowOffscreen = true;
    std::string error;
    auto window = engine::Window::Open(options, error);
    if (!window) GTEST_SKIP() << error;
    Settle();
    const engine::vec2 windowed = window->DrawableSize();
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();

    window->SetFullscreen(true);
    Settle();
    EXPECT_TRUE(window->Fullscreen());
    const float density = window->DrawableSize().x / window->WindowSize().x;
    EXPECT_EQ(window->WindowSize(), engine::vec2(display.w, display.h));
    EXPECT_EQ(window->DrawableSize(), engine::vec2(display.w, display.h) * density);

    window->SetFullscreen(false);
    Settle();
    EXPECT_FALSE(window->Fullscreen());
    EXPECT_EQ(window->DrawableSize(), windowed);
}

}  // namespace
