// 10 000 running tweens advanced by one frame of the engine's frame loop.
// Reported: ns per tween (target: at most 100 ns per tween), for value tweens
// over getter/setter pairs and for transform moves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/async/TransformTweens.h"
#include "engine/async/Tween.h"
#include "engine/async/TweenRunner.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kTweens = 10000;

struct World {
    engine::Runtime runtime;
    engine::TweenRunner runner{runtime};
    engine::Scene& scene = runtime.Scenes().CreateScene("Bench");
};

// Frames until the benchmark is satisfied; the counter is the frame's cost per tween.
void RunFrames(benchmark::State& state, World& world) {
    double nanoseconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.runtime.Loop().Frame(1.0 / 60.0);
        nanoseconds +=
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.counters["ns_per_tween"] = nanoseconds / (static_cast<double>(state.iterations()) * kTweens);
    state.counters["running"] = static_cast<double>(world.runner.Count());
}

void BM_ValueTweensFrame(benchmark::State& state) {
    World world;
    std::vector<float> values(kTweens, 0.f);
    for (float& v : values) {
        engine::Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 1.f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RunFrames(state, world);
    benchmark::DoNotOptimize(values.data());
}

void BM_TransformMovesFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < kTweens; ++i) {
        auto& object = world.scene.CreateGameObject("Mover");
        engine::TransformTweens::LocalMove(object.transform(), {1, 2, 3}, 1.f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RunFrames(state, world);
}

}  // namespace

BENCHMARK(BM_ValueTweensFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransformMovesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
