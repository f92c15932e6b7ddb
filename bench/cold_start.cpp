// Headless cold start: from nothing to the main menu shown on a first launch. Each iteration
// builds the engine services, reads the content, loads the start-up scene, hands over to the main
// scene, builds its object graph, loads the first level behind the menu and runs frames until the
// menu has finished appearing. Reported: milliseconds per start (target: at most 30 ms) and the
// frames it took. Beside it, the menu standing on screen: microseconds and heap allocations per
// frame (target: none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchRun.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/screens/MainScreenController.h"
#include "tests/scenario/GameSession.h"

namespace {

std::filesystem::path FreshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fistfall-cold-start-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

void BM_ColdStartToMainMenu(benchmark::State& state) {
    double frames = 0;
    for (auto _ : state) {
        const auto data = FreshDirectory();
        const auto start = std::chrono::steady_clock::now();
        int frameCount = 0;
        {
            scenario::GameSession session(data);
            session.RunUntil(
                [&] {
                    ++frameCount;
                    auto* main = session.Find<game::MainScreenController>();
                    return main && main->IsShowing() && !main->IsAnimating();
                },
                600);
            const auto shown = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
            state.PauseTiming();
        }
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        frames = frameCount;
    }
    state.counters["frames"] = frames;
}

void BM_MenuFrame(benchmark::State& state) {
    const auto data = FreshDirectory();
    {
        scenario::GameSession session(data);
        session.RunUntil(
            [&] {
                auto* main = session.Find<game::MainScreenController>();
                return main && main->IsShowing() && !main->IsAnimating();
            },
            600);
        session.Frames(60);  // whatever the menu does once has been done
        uint64_t allocations = 0;
        int64_t frames = 0;
        for (auto _ : state) {
            const uint64_t before = bench::Allocations();
            session.Frame();
            allocations += bench::Allocations() - before;
            ++frames;
        }
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    }
    std::filesystem::remove_all(data);
}

BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ColdStartToMainMenu)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(20));

}  // namespace

BENCHMARK_MAIN();
