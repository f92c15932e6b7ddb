// The obstacle course's frame beside the busiest of the other levels, in one run: the whole game,
// headless, plays each level from the main menu with the finger holding forward on the move screen,
// so the runner vaults, slides, swings, rides the zipline and knocks out the guards on the way (on
// the other level he runs past its crates into its guards). Reported, per 1/60 s frame of the
// whole runtime (obstacles, player, guards, physics step and all):
//   course_us  the obstacle course's frame, over its first five seconds of play
//   busiest_us the same for "Level 3", the level with the most guards and objects
//   ratio      course_us / busiest_us (target: at most 1.5)
//   course_allocs_per_frame, busiest_allocs_per_frame  heap allocations per frame over the same
//              frames; these are frames of play with events in them (gems picked up, guards knocked
//              out, obstacles taken), not a steady frame
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/publisher/sdk/ConsentPrompt.h"
#include "game/screens/GameplayScreenController.h"
#include "game/screens/MainScreenController.h"
#include "tests/scenario/GameSession.h"
#include "tests/scenario/ScenarioSupport.h"

namespace {

constexpr int kFrames = 300;
constexpr engine::vec2 kTouch{540.f, 1500.f};

std::filesystem::path FreshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fistfall-course-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

// One level in play with the finger down and pulled forward.
struct Run {
    std::filesystem::path directory = FreshDirectory();
    std::unique_ptr<scenario::GameSession> session;

    explicit Run(const std::string& level) {
        session = std::make_unique<scenario::GameSession>(
            directory / "data", scenario::OverContent(scenario::ContentWithOnlyLevel(directory, level)));
        auto& menu = scenario::Screen<game::MainScreenController>(*session);
        session->RunUntilShown(menu);
        if (auto* consent = session->Sdk().ShownConsentPrompt()) consent->Answer(true);
        menu.OnPlayClicked();
        session->RunUntilShown(scenario::Screen<game::GameplayScreenController>(*session));
        engine::Input::Current()->MouseButton(true, kTouch);
        session->Frame();
        engine::Input::Current()->MouseMove(kTouch + engine::vec2(0.f, 300.f));
    }
    ~Run() {
        session.reset();
        std::filesystem::remove_all(directory);
    }

    // Seconds per frame over kFrames frames; `allocations` gains their heap allocations.
    double TimeFrames(uint64_t& allocations) {
        const uint64_t before = bench::Allocations();
        const auto start = std::chrono::steady_clock::now();
        session->Frames(kFrames);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        allocations += bench::Allocations() - before;
        return std::chrono::duration<double>(elapsed).count() / kFrames;
    }
};

void BM_ObstacleCourseAgainstBusiestLevel(benchmark::State& state) {
    double course = 0.0;
    double busiest = 0.0;
    uint64_t courseAllocations = 0;
    uint64_t busiestAllocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        double courseFrame = 0.0;
        {
            Run run("Obstacle Course");
            courseFrame = run.TimeFrames(courseAllocations);
        }
        Run other("Level 3");
        const double busiestFrame = other.TimeFrames(busiestAllocations);
        state.SetIterationTime(courseFrame);
        course += courseFrame;
        busiest += busiestFrame;
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["course_us"] = course / iterations * 1e6;
    state.counters["busiest_us"] = busiest / iterations * 1e6;
    state.counters["ratio"] = busiest > 0.0 ? course / busiest : 0.0;
    const double frames = iterations * kFrames;
    state.counters["course_allocs_per_frame"] = static_cast<double>(courseAllocations) / frames;
    state.counters["busiest_allocs_per_frame"] = static_cast<double>(busiestAllocations) / frames;
}

BENCHMARK(BM_ObstacleCourseAgainstBusiestLevel)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
