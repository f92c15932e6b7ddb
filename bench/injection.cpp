// Resolving one binding from a three-deep context chain (the binding lives in
// the outermost container, the request starts in the innermost), against the
// same resolve made in the container that holds the binding, measured in the
// same run. Reported: ns per resolve for both and their ratio.
#include <benchmark/benchmark.h>

#include "BenchRun.h"

#include <chrono>

#include "engine/di/Container.h"

namespace {

struct Settings {
    float speed = 1.f;
};

constexpr int kResolves = 100000;

struct Chain {
    engine::Container main{nullptr, nullptr, "Main"};
    engine::Container level{&main, nullptr, "Level"};
    engine::Container character{&level, nullptr, "Character"};
    Chain() {
        main.Bind<Settings>().AsSingle();
        level.Bind<int>().WithId("LevelIndex").FromValue(1);
        character.Bind<float>().WithId("Health").FromValue(3.f);
    }
};

double TimeResolves(engine::Container& from) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kResolves; ++i) benchmark::DoNotOptimize(&from.Resolve<Settings>());
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

void BM_ResolveThroughThreeContexts(benchmark::State& state) {
    Chain chain;
    for (auto _ : state) benchmark::DoNotOptimize(&chain.character.Resolve<Settings>());
}

void BM_ResolveInOwnContext(benchmark::State& state) {
    Chain chain;
    for (auto _ : state) benchmark::DoNotOptimize(&chain.main.Resolve<Settings>());
}

void BM_ThreeDeepToOwnRatio(benchmark::State& state) {
    Chain chain;
    double deep = 0;
    double own = 0;
    for (auto _ : state) {
        deep += TimeResolves(chain.character);
        own += TimeResolves(chain.main);
    }
    const double resolves = static_cast<double>(state.iterations()) * kResolves;
    state.counters["three_deep_ns"] = deep / resolves;
    state.counters["own_context_ns"] = own / resolves;
    state.counters["ratio"] = deep / own;
}

}  // namespace

BENCHMARK(BM_ResolveThroughThreeContexts);
BENCHMARK(BM_ResolveInOwnContext);
BENCHMARK(BM_ThreeDeepToOwnRatio)->Iterations(bench::Iterations(20));
BENCHMARK_MAIN();
