// The browser's entry point. The page owns the frame loop: once the player's kept files are back in
// the data directory, the game starts and runs one frame per animation frame of the page.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/WebStorage.h"

extern "C" void fistfall_game_started();

namespace {

std::unique_ptr<app::Application> application;

void RunFrame() {
    if (application->Frame()) return;
    emscripten_cancel_main_loop();
    const int status = application->Finish();
    application.reset();
    std::printf("fistfall: the game ended (%d)\n", status);
}

void StartGame() {
    std::string error;
    auto commandLine = app::CommandLine::Parse({"--data-dir", app::WebStorage::kDataDirectory}, error);
    application = std::make_unique<app::Application>(std::move(*commandLine));
    if (const auto exitCode = application->Begin()) {
        std::fprintf(stderr, "fistfall: the game could not start (%d)\n", *exitCode);
        application.reset();
        return;
    }
    fistfall_game_started();
    // 0 frames per second: driven by the page's animation frames.
    emscripten_set_main_loop(RunFrame, 0, 0);
}

}  // namespace

int main() {
    // The content and the font ship inside the page's download, at the root of its file system.
    setenv("FISTFALL_CONTENT", "/content", 1);
    setenv("FISTFALL_FONT", "/fonts/DejaVuSans.ttf", 1);
    app::WebStorage::Open(StartGame);
    return 0;
}
