// A frame of 10 000 active components with an empty Update, against a plain loop
// of virtual calls over the same objects. Reported: ns per component and the
// ratio of the engine's frame to the plain loop (target: at most 1.5x).
#include <benchmark/benchmark.h>

#include "BenchRun.h"

#include <chrono>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kComponents = 10000;
constexpr int kRepeats = 200;

class Idle : public engine::Component {
  public:
    void Update() override { benchmark::ClobberMemory(); }
};

struct World {
    engine::Runtime runtime;
    std::vector<engine::Component*> components;
    World() {
        auto& scene = runtime.Scenes().CreateScene("Bench");
        for (int i = 0; i < kComponents; ++i)
            components.push_back(&scene.CreateGameObject().AddComponent<Idle>());
        runtime.Loop().Frame(1.0 / 60.0);  // Start everything
    }
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        for (engine::Component* c : world.components) c->Update();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}

void BM_EngineFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) world.runtime.Loop().Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * kComponents);
}

// Both measured in one run so the ratio compares like with like.
void BM_FrameToPlainRatio(benchmark::State& state) {
    World world;
    double engineNs = 0;
    double plainNs = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int r = 0; r < kRepeats; ++r) {
            for (engine::Component* c : world.components) c->Update();
        }
        auto t1 = std::chrono::steady_clock::now();
        for (int r = 0; r < kRepeats; ++r) world.runtime.Loop().Frame(1.0 / 60.0);
        auto t2 = std::chrono::steady_clock::now();
        plainNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        engineNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
    }
    state.counters["ratio"] = engineNs / plainNs;
    state.counters["engine_ns_per_component"] = engineNs / (kRepeats * kComponents * state.iterations());
    state.counters["plain_ns_per_component"] = plainNs / (kRepeats * kComponents * state.iterations());
}

}  // namespace

BENCHMARK(BM_PlainVirtualLoop);
BENCHMARK(BM_EngineFrame);
BENCHMARK(BM_FrameToPlainRatio)->Iterations(bench::Iterations(10));
BENCHMARK_MAIN();
