// The CPU side of one rendered frame of a busy scene: 1 000 mesh renderers (a
// few shared materials and primitive meshes, a tenth of them moving, some off
// screen) and 200 UI elements (panels, filled bars and labels) under one
// canvas, with touch input and the UI's pointer routing running. The renderer
// runs headless: culling, sorting, instancing batches and UI geometry are
// built as for the GPU, only the GL submission is skipped. Target: at most
// 1 ms per frame ("ms_per_frame"), with its heap allocations per frame ("allocs_per_frame").
// The same frame at each quality level (a blob shadow under every tenth prop and a looping
// spark fountain added): BM_RenderFrameAtQuality/0 (Low), /1 (Medium), /2 (High), with the
// shadows and particles each level drew.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using engine::vec2;
using engine::vec3;

constexpr int kMeshRenderers = 1000;
constexpr int kUiElements = 200;

// Moves a tenth of the world every frame, as characters and props would.
class Bob : public engine::Component {
  public:
    float phase = 0.f;
    void Update() override {
        phase += 0.05f;
        auto p = transform().LocalPosition();
        p.y = 0.5f + 0.25f * std::sin(phase);
        transform().SetLocalPosition(p);
    }
};

struct BusyScene {
    engine::Runtime runtime;
    engine::Input input;
    engine::Renderer renderer;
    engine::UiSystem ui;
    engine::Scene& scene = runtime.Scenes().CreateScene("Bench");

    explicit BusyScene(bool effects = false) {
        engine::Random::Seed(1);
        BuildWorld();
        BuildUi();
        if (effects) BuildEffects();
        // Warm up: first layouts, glyph baking, list growth.
        for (int i = 0; i < 10; ++i) runtime.Loop().Frame(1.0 / 60.0);
    }

    void BuildWorld() {
        auto& camera = scene.CreateGameObject("Camera");
        camera.transform().SetPosition({0.f, 8.f, -12.f});
        camera.transform().SetEulerAngles({25.f, 0.f, 0.f});
        camera.AddComponent<engine::Camera>();
        scene.CreateGameObject("Sun").AddComponent<engine::Light>().transform().SetEulerAngles(
            {50.f, 30.f, 0.f});
        std::vector<std::shared_ptr<engine::Material>> materials;
        for (int i = 0; i < 8; ++i) {
            materials.push_back(std::make_shared<engine::Material>());
            materials.back()->SetMainColor({0.1f * i, 0.5f, 1.f - 0.1f * i, 1.f});
        }
        const engine::PrimitiveType meshes[] = {engine::PrimitiveType::Box, engine::PrimitiveType::Sphere,
                                                engine::PrimitiveType::Cylinder};
        for (int i = 0; i < kMeshRenderers; ++i) {
            auto& go = scene.CreateGameObject("Prop");
            // A 20-wide strip running 50 rows ahead: the far rows fall out of view.
            go.transform().SetPosition({(i % 20) * 1.5f - 15.f, 0.5f, (i / 20) * 3.f});
            auto& r = go.AddComponent<engine::MeshRenderer>();
            r.SetMesh(meshes[i % 3]);
            r.SetSharedMaterial(materials[static_cast<size_t>(i % 8)]);
            if (i % 10 == 0) go.AddComponent<Bob>().phase = 0.1f * i;
        }
    }

    void BuildEffects() {
        int shadowed = 0;
        for (engine::GameObject* root : scene.RootObjects()) {
            if (root->Name() == "Prop" && shadowed++ % 10 == 0) root->AddComponent<engine::BlobShadow>();
        }
        auto& fountain = scene.CreateGameObject("Sparks");
        fountain.transform().SetPosition({0.f, 1.f, 10.f});
        auto& sparks = fountain.AddComponent<engine::ParticleSystem>();
        sparks.maxParticles = 400;
        sparks.rateOverTime = 400.f;
        sparks.startLifetime = 1.5f;
    }

    void BuildUi() {
        auto& root = scene.CreateGameObject("UI");
        root.AddComponent<engine::Canvas>();
        auto sprite = std::make_shared<engine::Sprite>(nullptr, engine::vec4(8.f));
        int made = 0;
        for (int row = 0; made < kUiElements; ++row) {
            auto& panel = scene.CreateGameObject("Panel", &root.transform());
            auto& rect = panel.AddComponent<engine::RectTransform>();
            rect.anchoredPosition = {0.f, 800.f - row * 90.f};
            rect.sizeDelta = {1000.f, 80.f};
            auto& image = panel.AddComponent<engine::Image>();
            image.SetSprite(sprite);
            image.SetType(engine::ImageType::Sliced);
            ++made;
            for (int column = 0; column < 3 && made < kUiElements; ++column, ++made) {
                auto& child = scene.CreateGameObject("Cell", &panel.transform());
                auto& cell = child.AddComponent<engine::RectTransform>();
                cell.anchoredPosition = {-330.f + column * 330.f, 0.f};
                cell.sizeDelta = {300.f, 60.f};
                if (column == 1) {
                    auto& text = child.AddComponent<engine::Text>();
                    text.SetText("Level " + std::to_string(row * 3 + column));
                    text.fontSize = 40.f;
                } else {
                    auto& bar = child.AddComponent<engine::Image>();
                    bar.SetType(engine::ImageType::Filled);
                    bar.SetFillAmount(0.1f * (row % 10));
                }
            }
        }
    }
};

// Frames with a finger held on the UI, moving: the pointer routing runs every frame. Returns the
// milliseconds and heap allocations per frame.
std::pair<double, double> RunFrames(benchmark::State& state, BusyScene& busy) {
    busy.input.FingerDown(1, {540.f, 960.f});
    float x = 540.f;
    const uint64_t allocations = bench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        x = x > 900.f ? 200.f : x + 3.f;
        busy.input.FingerMove(1, {x, 960.f});
        busy.runtime.Loop().Frame(1.0 / 60.0);
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    const double frames = static_cast<double>(std::max<int64_t>(1, state.iterations()));
    return {elapsed.count() / frames, static_cast<double>(bench::Allocations() - allocations) / frames};
}

void BM_RenderFrameAtQuality(benchmark::State& state) {
    engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    BusyScene busy(true);
    const auto [ms, allocations] = RunFrames(state, busy);
    state.counters["ms_per_frame"] = ms;
    state.counters["allocs_per_frame"] = allocations;
    int shadows = 0;
    for (const auto& batch : busy.renderer.Queue().ShadowBatches())
        shadows += static_cast<int>(batch.indexCount / 6);
    state.counters["shadows_drawn"] = shadows;
    state.counters["render_scale"] = busy.renderer.Lighting().renderScale;
    engine::QualitySettings::SetQualityLevel(2);
}
BENCHMARK(BM_RenderFrameAtQuality)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_RenderFrameCpu(benchmark::State& state) {
    BusyScene busy;
    const auto [ms, allocations] = RunFrames(state, busy);
    const auto& stats = busy.renderer.Stats();
    state.counters["ms_per_frame"] = ms;
    state.counters["allocs_per_frame"] = allocations;
    state.counters["target_ms"] = 1.0;
    state.counters["drawn"] = stats.meshDraws;
    state.counters["culled"] = stats.culled;
    state.counters["batches"] = stats.meshBatches;
    state.counters["ui_draws"] = stats.overlayCommands;
    state.counters["ui_vertices"] = static_cast<double>(busy.renderer.Overlay().Vertices().size());
}
BENCHMARK(BM_RenderFrameCpu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
