// The player running on a small level: its state machine, free-run state with joystick mover and
// touch tracker, ground probe, reach checks, revive track and animator, and the physics step with
// its ragdoll limbs and the level's colliders. Reported: microseconds per frame (target: at most
// 20 us), the time per iteration, one iteration being one 1/60 s frame of the whole runtime; the
// same player standing idle is measured alongside. Both report heap allocations per frame
// ("allocs_per_frame", target: none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <algorithm>
#include <stdexcept>

#include "app/TypeRegistration.h"
#include "engine/async/TweenRunner.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/PointerHandler.h"
#include "game/feedback/FeedbackController.h"
#include "game/input/IJoystickController.h"
#include "game/input/InputFilterController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/Settings.h"

namespace {

constexpr double kFrameDelta = 1.0 / 60.0;
constexpr float kTrackEnd = 60.f;

// The stick held straight ahead at full deflection.
class HeldJoystick : public game::IJoystickController {
  public:
    engine::vec2 Direction() const override { return {0.f, 1.f}; }
    float Magnitude() const override { return 1.f; }
};

struct World {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().CreateScene("Bench");
    engine::TweenRunner tweens{runtime};
    engine::ContentErrors errors;
    engine::PhysicsWorld physics{LoadPhysics()};
    engine::Input input;
    engine::Container container{nullptr, &scene, "Level"};
    game::Settings settings;
    HeldJoystick joystick;
    engine::GameObject& levelRoot = scene.CreateGameObject("Level");
    game::HumanPlayerController* player = nullptr;

    World() {
        engine::Log::SetEnabled(false);
        if (!runtime.Content().LoadRecord("settings/Settings", settings, errors))
            throw std::runtime_error(engine::FormatErrors(errors));
        container.BindInstance(settings);
        container.Bind<game::IJoystickController>().FromInstance(joystick);
        container.BindInstance(scene.CreateGameObject("Feedback").AddComponent<game::FeedbackController>());
        auto& panel = scene.CreateGameObject("Touch Panel").AddComponent<game::InputFilterController>();
        container.BindInstance(panel);
        BuildLevel();
        auto& level = levelRoot.AddComponent<game::LevelController>();
        level.maximumAttainablePoints = 0;
        container.Bind<game::LevelController>().FromInstance(level);
        const engine::Prefab prefab = runtime.Content().LoadPrefab("prefabs/characters/Player", errors);
        if (!prefab) throw std::runtime_error(engine::FormatErrors(errors));
        engine::InstantiateOptions options;
        options.parent = &levelRoot.transform();
        engine::GameObject& copy = container.InstantiatePrefab(prefab, options);
        player = copy.GetComponent<game::HumanPlayerController>();
        Frames(2);
        player->SetControl(true);
        panel.OnPointerDown(engine::PointerEvent{});
        input.MouseButton(true, {540.f, 400.f});
        Frames(60);
    }

    engine::PhysicsSettings LoadPhysics() {
        app::RegisterAllTypes(runtime.Types(), runtime.Content());
        return engine::PhysicsSettings::Load(runtime.Content(), errors);
    }

    // A straight track on the ground layer with low walls along both sides.
    void BuildLevel() {
        Box("Ground", {0.f, -0.5f, kTrackEnd * 0.5f}, {8.f, 1.f, kTrackEnd + 10.f}, "Ground");
        for (int i = 0; i < 6; ++i) {
            const float z = 5.f + 10.f * static_cast<float>(i);
            Box("Wall", {-3.f, 0.5f, z}, {0.5f, 1.f, 4.f}, "Default");
            Box("Wall", {3.f, 0.5f, z}, {0.5f, 1.f, 4.f}, "Default");
        }
    }

    void Box(const char* name, engine::vec3 position, engine::vec3 size, const char* layer) {
        engine::GameObject& box = scene.CreateGameObject(name, &levelRoot.transform());
        box.SetLayer(engine::Layers::NameToLayer(layer));
        box.transform().SetPosition(position);
        box.AddComponent<engine::BoxCollider>().SetSize(size);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Loop().Frame(kFrameDelta);
    }

    // Back to the start of the track before the player runs off its end.
    void KeepOnTrack() {
        if (player->transform().Position().z < kTrackEnd - 5.f) return;
        player->GetComponent<engine::Rigidbody>()->SetPosition({0.f, 0.f, 0.f});
        player->transform().SetPosition({0.f, 0.f, 0.f});
    }
};

void ReportAllocations(benchmark::State& state, uint64_t allocations) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

void BM_PlayerFrame(benchmark::State& state) {
    World world;
    const uint64_t before = bench::Allocations();
    for (auto _ : state) {
        world.KeepOnTrack();
        world.runtime.Loop().Frame(kFrameDelta);
    }
    ReportAllocations(state, bench::Allocations() - before);
    if (!world.player->HasControl() || world.player->IsDead())
        state.SkipWithError("the player stopped running");
}

// For comparison: the same player standing idle without control (its animator and body in the
// physics step, no movement state).
void BM_PlayerStandingFrame(benchmark::State& state) {
    World world;
    world.player->SetControl(false);
    world.Frames(30);
    const uint64_t before = bench::Allocations();
    for (auto _ : state) world.runtime.Loop().Frame(kFrameDelta);
    ReportAllocations(state, bench::Allocations() - before);
}

}  // namespace

BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayerStandingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
