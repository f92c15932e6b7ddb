// A whole level played by the autoplay bot, headless: from a fresh start through the menu, the run and
// the win screen (or the bot's retries) until it is done with the level. Reported: frames per second of
// wall time for the game and the bot together, and the bot's own share of each frame (target: under
// 10 %), so its planning is measured against the game's frame. Beside them, the game's heap
// allocations per frame (the bot's own are left out) and the share of frames that make none; the run
// has its loads, spawns and screen changes in it, so this is not a steady frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/autoplay/AutoplayBot.h"
#include "tests/scenario/GameSession.h"

namespace {

std::filesystem::path FreshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fistfall-autoplay-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

void BM_AutoplayFirstLevel(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double frames = 0;
    double botSeconds = 0;
    double totalSeconds = 0;
    uint64_t allocations = 0;
    double allocationFreeFrames = 0;
    for (auto _ : state) {
        const auto data = FreshDirectory();
        engine::Random::Seed(1);
        {
            scenario::GameSession session(data);
            game::AutoplayOptions options;
            options.levels = game::AutoplayLevelRange(0, 0);
            game::AutoplayBot bot({session.Runtime(), *engine::Input::Current(),
                                   session.Project().GetDebugOptions(), &session.Sdk()},
                                  options, 1);
            const auto start = Clock::now();
            for (int frame = 0; frame < 60 * 180 && !bot.Finished(); ++frame) {
                const auto before = Clock::now();
                bot.BeforeFrame();
                botSeconds += std::chrono::duration<double>(Clock::now() - before).count();
                const uint64_t allocationsBefore = bench::Allocations();
                session.Frame();
                const uint64_t made = bench::Allocations() - allocationsBefore;
                allocations += made;
                allocationFreeFrames += made == 0 ? 1 : 0;
                ++frames;
            }
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            totalSeconds += elapsed;
            state.SetIterationTime(elapsed);
            state.PauseTiming();
        }
        std::filesystem::remove_all(data);
        state.ResumeTiming();
    }
    state.counters["frames_per_s"] = totalSeconds > 0 ? frames / totalSeconds : 0;
    state.counters["bot_share_pct"] = totalSeconds > 0 ? 100.0 * botSeconds / totalSeconds : 0;
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0;
    state.counters["alloc_free_frames_pct"] = frames > 0 ? 100.0 * allocationFreeFrames / frames : 0;
}

BENCHMARK(BM_AutoplayFirstLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
