// screenshots: renders the pictures the README shows, from the running game, so they stay true.
// For each world it boots the shipped game headless in a fresh data folder (consent answered, the
// world and level set in the player's data), waits on the main menu, draws it at 1080 x 1920 into
// <out>/menu-<world>.png, presses PLAY and draws the level in play into <out>/play-<world>.png.
//
// Usage: screenshots OUT_DIR   (needs a display or an OpenGL-capable offscreen driver; without one it
// says so and exits with 77, which the test suite counts as skipped)

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "engine/input/Input.h"
#include "engine/services/PreferencesStore.h"
#include "game/publisher/sdk/KestrixSdk.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "scenario/GameSession.h"
#include "support/GpuWindow.h"

namespace {

constexpr int kNoGpu = 77;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

struct Shot {
    const char* world;
    int worldIndex;
    int levelIndex;
};

// The three worlds, each on one of its own levels.
constexpr Shot kShots[] = {{"city", 0, 0}, {"desert", 1, 1}, {"snow", 2, 2}};

void PrepareData(const std::filesystem::path& folder, const Shot& shot) {
    std::filesystem::remove_all(folder);
    engine::PreferencesStore player(folder);
    player.SetInt("IsFirstLaunch", 0);
    player.SetInt("WorldIndex", shot.worldIndex);
    player.SetInt("Level Index", shot.levelIndex);
    player.SetInt("Level Progression", shot.worldIndex * 3 + shot.levelIndex + 1);
    player.Save();
    engine::PreferencesStore publisher(folder / game::KestrixSdk::kStateFolder);
    publisher.SetInt("ConsentGranted", 1);
    publisher.Save();
}

bool CanDraw() {
    engine::Renderer renderer;
    testing_support::GpuWindow gpu;
    if (gpu.Open(renderer, kWidth, kHeight)) return true;
    std::fprintf(stderr, "screenshots: no OpenGL to draw with: %s\n", gpu.error.c_str());
    return false;
}

bool Capture(scenario::GameSession& session, const std::filesystem::path& file) {
    testing_support::GpuWindow gpu;
    if (!gpu.Open(session.Renderer(), kWidth, kHeight)) {
        std::fprintf(stderr, "screenshots: no OpenGL to draw with: %s\n", gpu.error.c_str());
        return false;
    }
    session.Frames(2);
    std::string error;
    if (!session.Renderer().CaptureFrame(file, error)) {
        std::fprintf(stderr, "screenshots: could not write %s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    std::printf("wrote %s\n", file.c_str());
    return true;
}

bool TakeShots(const Shot& shot, const std::filesystem::path& out, const std::filesystem::path& data) {
    PrepareData(data, shot);
    scenario::GameSession session(data);
    engine::Input::Current()->SetScreen({kWidth, kHeight}, 400.f);
    session.Renderer().SetScreenSize({kWidth, kHeight});
    session.RunUntil([&] { return session.Find<game::MainScreenController>() != nullptr; }, 300);
    auto* menu = session.Find<game::MainScreenController>();
    if (!menu || !session.RunUntilShown(*menu)) {
        std::fprintf(stderr, "screenshots: the main menu did not come up for %s\n", shot.world);
        return false;
    }
    session.Frames(30);
    if (!Capture(session, out / (std::string("menu-") + shot.world + ".png"))) return false;

    menu->OnPlayClicked();
    auto* play = session.Find<game::GameplayScreenController>();
    if (!play || !session.RunUntilShown(*play)) {
        std::fprintf(stderr, "screenshots: the level did not start for %s\n", shot.world);
        return false;
    }
    session.Frames(60);
    return Capture(session, out / (std::string("play-") + shot.world + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots OUT_DIR\n");
        return 2;
    }
    if (!CanDraw()) return kNoGpu;
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("fistfall-screenshots-" + std::to_string(std::random_device{}()));
    bool ok = true;
    for (const Shot& shot : kShots) ok = TakeShots(shot, out, data) && ok;
    std::filesystem::remove_all(data);
    return ok ? 0 : 1;
}
