// Headless cold start: from nothing to the main menu shown, through the program's own composition
// root (`app::Application`, as `fistfall --headless --data-dir DIR` runs it). Each iteration builds
// the engine services, reads the content, loads the start-up scene, hands over to the main scene,
// builds its object graph, loads the first level behind the menu and runs frames until the menu has
// finished appearing. Reported: milliseconds per start (target: at most 30 ms), the fastest start
// (on a busy machine the mean carries every wait for a core) and the frames it took, for the very
// first launch (nothing baked yet) and for a start that finds the shapes, glyphs and sounds an
// earlier start baked in its cache folder (a first launch for the player's progress all the same).
// Beside it, the menu standing on screen: microseconds and heap allocations per frame (target: none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchRun.h"

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "engine/core/BakeCache.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/screens/MainScreenController.h"

namespace {

std::filesystem::path FreshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fistfall-cold-start-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

// Whether the main menu has finished appearing. The screen is searched for only until it is
// found: a search of the whole scene every frame would be a good part of what is measured.
class MenuWatch {
  public:
    explicit MenuWatch(app::Application& application) : application_(application) {}
    bool Shown() {
        if (!main_)
            main_ = application_.GetRuntime().Scenes().FindObjectOfType<game::MainScreenController>(true);
        return main_ && main_->IsShowing() && !main_->IsAnimating();
    }

  private:
    app::Application& application_;
    game::MainScreenController* main_ = nullptr;
};

app::CommandLine Headless(const std::filesystem::path& data) {
    app::CommandLine commandLine;
    commandLine.headless = true;
    commandLine.dataDir = data.string();
    return commandLine;
}

// Starts the program as `fistfall --headless --data-dir DIR` and runs its frames until the menu is
// shown; `frames` counts them, the one the start-up runs included.
bool RunUntilMenuShown(app::Application& application, int& frames) {
    if (application.Begin()) return false;
    frames = 1;
    MenuWatch menu(application);
    while (!menu.Shown()) {
        if (frames >= 600 || !application.Frame()) return false;
        ++frames;
    }
    return true;
}

// The cache folder one start to the menu leaves, made once per run and removed at its end.
const std::filesystem::path& BakedCache() {
    struct Baked {
        std::filesystem::path data = FreshDirectory();
        Baked() {
            app::Application application(Headless(data));
            int frames = 0;
            RunUntilMenuShown(application, frames);
            application.Finish();
        }
        ~Baked() { std::filesystem::remove_all(data); }
        std::filesystem::path cache = data / engine::BakeCache::kFolderName;
    };
    static const Baked baked;
    return baked.cache;
}

void StartToMainMenu(benchmark::State& state, bool withBakeCache) {
    double frames = 0;
    double fastest = 0;
    for (auto _ : state) {
        const auto data = FreshDirectory();
        if (withBakeCache) std::filesystem::copy(BakedCache(), data / engine::BakeCache::kFolderName);
        const auto start = std::chrono::steady_clock::now();
        int frameCount = 0;
        {
            app::Application application(Headless(data));
            if (!RunUntilMenuShown(application, frameCount))
                state.SkipWithError("the main menu never showed");
            const auto shown = std::chrono::steady_clock::now();
            const double seconds = std::chrono::duration<double>(shown - start).count();
            state.SetIterationTime(seconds);
            fastest = fastest > 0 ? std::min(fastest, seconds) : seconds;
            state.PauseTiming();
            application.Finish();
        }
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        frames = frameCount;
    }
    state.counters["frames"] = frames;
    state.counters["fastest_ms"] = fastest * 1000.0;
}

void BM_ColdStartToMainMenu(benchmark::State& state) {
    StartToMainMenu(state, false);
}

void BM_StartWithBakeCache(benchmark::State& state) {
    StartToMainMenu(state, true);
}

void BM_MenuFrame(benchmark::State& state) {
    const auto data = FreshDirectory();
    {
        app::Application application(Headless(data));
        int shownAfter = 0;
        if (!RunUntilMenuShown(application, shownAfter)) state.SkipWithError("the main menu never showed");
        for (int i = 0; i < 60; ++i) application.Frame();  // whatever the menu does once has been done
        uint64_t allocations = 0;
        int64_t frames = 0;
        for (auto _ : state) {
            const uint64_t before = bench::Allocations();
            application.Frame();
            allocations += bench::Allocations() - before;
            ++frames;
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        application.Finish();
    }
    std::filesystem::remove_all(data);
}

BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColdStartToMainMenu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(20));
BENCHMARK(BM_StartWithBakeCache)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(20));

}  // namespace

BENCHMARK_MAIN();
