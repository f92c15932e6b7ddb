// Resolving a promise chain of 10 000 Then steps, built on a pending promise
// beforehand (building is not timed). Reported: ns per step of the resolve,
// and for comparison the same number of plain std::function calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "engine/async/Promise.h"

namespace {

constexpr int kSteps = 10000;

void BM_ResolveChain(benchmark::State& state) {
    double nanoseconds = 0;
    int count = 0;
    for (auto _ : state) {
        engine::Promise<> root;
        // The tail starts as a copy of root, and each Then moves it one step on. Resolving root
        // later has to run steps attached through this copy, so both handles must refer to the
        // same promise state.
        engine::Promise<> tail = root;
        for (int i = 0; i < kSteps; ++i) tail = tail.Then([&count] { ++count; });
        const auto start = std::chrono::steady_clock::now();
        root.Resolve();
        const auto end = std::chrono::steady_clock::now();
        nanoseconds += std::chrono::duration<double, std::nano>(end - start).count();
        // The library takes seconds here, while the sum above keeps the same interval in
        // nanoseconds for the per-step counter.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        benchmark::DoNotOptimize(tail.IsResolved());
    }
    state.counters["ns_per_step"] = nanoseconds / (static_cast<double>(state.iterations()) * kSteps);
    benchmark::DoNotOptimize(count);
}

void BM_ResolveValueChain(benchmark::State& state) {
    double nanoseconds = 0;
    for (auto _ : state) {
        engine::Promise<int> root;
        engine::Promise<int> tail = root;
        for (int i = 0; i < kSteps; ++i) tail = tail.Then([](int v) { return v + 1; });
        const auto start = std::chrono::steady_clock::now();
        root.Resolve(0);
        const auto end = std::chrono::steady_clock::now();
        nanoseconds += std::chrono::duration<double, std::nano>(end - start).count();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Each step adds 1 to the value it receives, so resolving with 0 must leave 10000 at the
        // end. A chain that did not run through is reported as an error instead of as a fast time.
        if (tail.Value() != kSteps) state.SkipWithError("wrong chain result");
    }
    state.counters["ns_per_step"] = nanoseconds / (static_cast<double>(state.iterations()) * kSteps);
}

// The baseline: the callbacks alone, called in a loop.
void BM_PlainCallbacks(benchmark::State& state) {
    int count = 0;
    // The vector holds copies of one function, and they all refer to the same count.
    std::vector<std::function<void()>> calls(kSteps, [&count] { ++count; });
    for (auto _ : state) {
        for (auto& call : calls) call();
    }
    state.counters["ns_per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSteps,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    benchmark::DoNotOptimize(count);
}

}  // namespace

// Manual time makes the library use the interval given to SetIterationTime, also when it decides
// how many iterations to run.
BENCHMARK(BM_ResolveChain)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResolveValueChain)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCallbacks)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
