// Instantiating a 500-object prefab (target: at most 2 ms).
#include <benchmark/benchmark.h>

#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"

namespace {

// Gives the copy a number, a vector and a reference to another object's transform to handle on
// each part.
class Part : public engine::Component {
  public:
    float weight = 1.f;
    engine::vec3 offset{0.f};
    engine::Ref<engine::Transform> link;
};

void BM_Instantiate500ObjectPrefab(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.Types()
        .Component<Part>("Part")
        .Field("weight", &Part::weight)
        .Field("offset", &Part::offset)
        .Field("link", &Part::link);
    auto& scene = runtime.Scenes().CreateScene("Bench");
    // The template lives in the content library's dormant template scene, as loaded prefabs do.
    engine::Scene& templates = runtime.Content().TemplateScene();
    auto& root = templates.CreateGameObject("Root");
    engine::Transform* previous = &root.transform();
    // Counting from 1 leaves the root as the first of the 500 objects. Every tenth part hangs from
    // the root and the others from the part before, so Part10 to Part19 form one branch ten levels
    // deep.
    for (int i = 1; i < 500; ++i) {
        auto& go = templates.CreateGameObject("Part" + std::to_string(i),
                                              i % 10 == 0 ? &root.transform() : previous);
        // The link goes to the preceding object even where the parent is the root: Part20 links to
        // Part19, in another branch.
        go.AddComponent<Part>().link = previous;
        previous = &go.transform();
    }
    for (auto _ : state) {
        auto& copy = runtime.Instantiate(root);
        // Destroying the copy off the clock keeps that cost out of the result and stops copies
        // piling up between iterations.
        state.PauseTiming();
        runtime.DestroyImmediate(copy);
        state.ResumeTiming();
    }
    (void)scene;
    state.counters["objects"] = 500;
}

}  // namespace

BENCHMARK(BM_Instantiate500ObjectPrefab)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
