// A level with 20 gunmen standing round the player, all aiming at him and firing. Reported, per
// guard per frame (target: at most 5 us):
//   BM_EnemiesUpdatePerGuard  the enemies' own frame: each guard's state update (sight test, aim
//                             ray and laser, aiming delay, turning, firing), timed on its own while
//                             the rest of the frame runs as usual; beside it, for scale, the time
//                             one raycast from a guard's eye to the player takes in the same world
//                             (a shooting guard casts two each frame: its sight ray and its aim ray);
//   BM_EnemiesFramePerGuard   the whole frame with every guard in control minus the same frame with
//                             the same guards holding still without control, both in one run: the
//                             above plus what their shots cost elsewhere (bullets in flight, impact
//                             and muzzle effects, the laser pointers' particles), and the heap
//                             allocations of a firing frame ("allocs_per_frame", target: none);
//   BM_GuardsScale/N          N guards (5, 20, 80, 320) spread over the ground at the same density
//                             round the player: the still frame's cost per guard (target: at 320
//                             within 1.3x of that at 20) and the frame with every guard in control
//                             (target: 80 guards in 1 ms); both the median single frame, so that
//                             frames another program interrupts do not count.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "app/TypeRegistration.h"
#include "engine/async/TweenRunner.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/ObjectContext.h"
#include "engine/di/SignalBus.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/feedback/FeedbackController.h"
#include "game/interactables/GemController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/shared/ComputerDieSignal.h"
#include "game/shared/Settings.h"
#include "game/statemachine/StateMachineController.h"
#include "game/weapons/BulletController.h"

namespace {

constexpr int kGuards = 20;
constexpr float kRing = 7.f;
constexpr float kSpacing = 3.f;  // between neighbouring guards on the scale benchmark's grid
constexpr int kFrames = 120;
constexpr double kFrameDelta = 1.0 / 60.0;

// The player as the guards see him: a body on the player's layer that takes the bullets and
// stays up, so the guards keep aiming and firing for as long as the benchmark runs.
class Target : public game::HumanPlayerController {
  public:
    void OnHit(const engine::vec3&, const engine::vec3&, float) override {}
};

struct World {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.Scenes().CreateScene("Bench");
    engine::TweenRunner tweens{runtime};
    engine::ContentErrors errors;
    engine::PhysicsWorld physics{LoadPhysics()};
    engine::Container container{nullptr, &scene, "Level"};
    game::Settings settings;
    std::vector<game::ComputerPlayerController*> guards;
    std::vector<game::StateMachineController*> machines;
    Target* player = nullptr;

    // `count` guards on a ring round the player, or spread on a square grid at one guard per
    // kSpacing x kSpacing metres.
    explicit World(int count = kGuards, bool grid = false) {
        engine::Log::SetEnabled(false);
        if (!runtime.Content().LoadRecord("settings/Settings", settings, errors))
            throw std::runtime_error(engine::FormatErrors(errors));
        container.BindInstance(settings);
        engine::SignalBus& bus = engine::SignalBusInstaller::Install(container);
        bus.Declare<game::ComputerDieSignal>().OptionalSubscriber();
        container.BindInstance(scene.CreateGameObject("Feedback").AddComponent<game::FeedbackController>());
        container.BindInstance(MakeLevel());
        player = &MakeTarget();
        container.Bind<game::HumanPlayerController>().FromInstance(*player);
        container.Bind<game::GemController::Factory>().AsSingle();
        container.Bind<game::BulletController::Factory>().AsSingle();
        engine::GameObject& ground = scene.CreateGameObject("Ground");
        ground.SetLayer(engine::Layers::NameToLayer("Ground"));
        ground.transform().SetPosition({0.f, -0.5f, 0.f});
        const float extent = std::max(60.f, kSpacing * std::sqrt(static_cast<float>(count)) + 20.f);
        ground.AddComponent<engine::BoxCollider>().SetSize({extent, 1.f, extent});
        const engine::Prefab gunman = runtime.Content().LoadPrefab("prefabs/characters/Gunman", errors);
        if (!gunman) throw std::runtime_error(engine::FormatErrors(errors));
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count + 1))));
        for (int i = 0, cell = 0; i < count; ++i, ++cell) {
            engine::InstantiateOptions options;
            if (grid) {
                if (cell == (side * side) / 2) ++cell;  // the player's own place
                const engine::vec3 at{(static_cast<float>(cell % side) - (side - 1) * 0.5f) * kSpacing, 0.f,
                                      (static_cast<float>(cell / side) - (side - 1) * 0.5f) * kSpacing};
                options.position = at;
                options.rotation = engine::LookRotation(engine::SafeNormalize(-at));
            } else {
                const float yaw = 360.f * static_cast<float>(i) / static_cast<float>(count);
                const float radians = glm::radians(yaw);
                options.position = engine::vec3(std::sin(radians), 0.f, std::cos(radians)) * kRing;
                options.rotation = engine::AngleAxis(yaw + 180.f, engine::Vec3::Up);
            }
            engine::GameObject& object = container.InstantiatePrefab(gunman, options);
            guards.push_back(object.GetComponent<game::ComputerPlayerController>());
            engine::Container& own = *object.GetComponent<engine::ObjectContext>()->GetContainer();
            machines.push_back(&own.Resolve<game::StateMachineController>());
        }
        Frames(2);
    }

    engine::PhysicsSettings LoadPhysics() {
        app::RegisterAllTypes(runtime.Types(), runtime.Content());
        return engine::PhysicsSettings::Load(runtime.Content(), errors);
    }

    // The level, for the gem factory; it is not played here.
    game::LevelController& MakeLevel() {
        engine::GameObject& object = scene.CreateGameObject("Level");
        object.SetActive(false);
        auto& level = object.AddComponent<game::LevelController>();
        level.maximumAttainablePoints = 0;
        return level;
    }

    Target& MakeTarget() {
        engine::GameObject& object = scene.CreateGameObject("Player");
        object.SetLayer(engine::Layers::NameToLayer("Player"));
        auto& target = object.AddComponent<Target>();
        target.SetEnabled(false);
        object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& capsule = object.AddComponent<engine::CapsuleCollider>();
        capsule.SetCenter({0.f, 0.9f, 0.f});
        capsule.SetRadius(0.35f);
        capsule.SetHeight(1.8f);
        engine::GameObject& aim = scene.CreateGameObject("AimTarget", &object.transform());
        aim.transform().SetLocalPosition({0.f, 1.3f, 0.f});
        target.aimTarget = &aim.transform();
        return target;
    }

    void SetControl(bool control) {
        for (game::ComputerPlayerController* guard : guards) guard->SetControl(control);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Loop().Frame(kFrameDelta);
    }
    // Wall-clock nanoseconds of `count` frames.
    double TimeFrames(int count) {
        const auto start = std::chrono::steady_clock::now();
        Frames(count);
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    // Mean wall-clock nanoseconds of one sight-like raycast: every guard's eye to the player.
    double RaycastNs() const {
        constexpr int kRounds = 50;
        const engine::vec3 target = player->AimTarget()->Position();
        const uint32_t mask = settings.ShootLayerMask.Value();
        int found = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < kRounds; ++round) {
            for (const game::ComputerPlayerController* guard : guards) {
                const engine::vec3 eye = guard->EyePosition().Position();
                found += engine::Physics::Raycast(eye, target - eye, settings.computerSightDistance, mask,
                                                  engine::QueryTriggerInteraction::Ignore)
                             ? 1
                             : 0;
            }
        }
        const double ns =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(found);
        return ns / (kRounds * static_cast<double>(guards.size()));
    }
    int Shooting() const {
        int count = 0;
        for (const game::ComputerPlayerController* guard : guards)
            count += guard->IsLookingForPlayer() ? 1 : 0;
        return count;
    }
};

void BM_EnemiesUpdatePerGuard(benchmark::State& state) {
    World world;
    world.SetControl(true);
    world.Frames(kFrames);  // stand up, lock on and open fire
    // The guards' state updates are run here, timed, instead of by the frame loop.
    for (game::StateMachineController* machine : world.machines) machine->SetEnabled(false);
    double updateNs = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            for (game::StateMachineController* machine : world.machines) machine->Update();
            updateNs +=
                std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
            world.Frames(1);
        }
    }
    const double frames = static_cast<double>(kFrames) * static_cast<double>(state.iterations());
    state.counters["us_per_guard_per_frame"] =
        updateNs / frames / static_cast<double>(world.guards.size()) / 1000.0;
    state.counters["guards_shooting"] = world.Shooting();
    state.counters["one_raycast_us"] = world.RaycastNs() / 1000.0;
}

void BM_EnemiesFramePerGuard(benchmark::State& state) {
    World world;
    double activeNs = 0;
    double stillNs = 0;
    int shooting = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        world.SetControl(true);
        world.Frames(kFrames);  // stand up, lock on and open fire
        shooting = world.Shooting();
        const uint64_t before = bench::Allocations();
        activeNs += world.TimeFrames(kFrames);
        allocations += bench::Allocations() - before;
        world.SetControl(false);
        world.Frames(30);
        stillNs += world.TimeFrames(kFrames);
    }
    const double frames = static_cast<double>(kFrames) * static_cast<double>(state.iterations());
    state.counters["us_per_guard_per_frame"] = (activeNs - stillNs) / frames / kGuards / 1000.0;
    state.counters["active_frame_us"] = activeNs / frames / 1000.0;
    state.counters["still_frame_us"] = stillNs / frames / 1000.0;
    state.counters["guards_shooting"] = shooting;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

// The median of single frames' wall-clock nanoseconds: the machine the figures come from is shared,
// and a frame another program interrupted says nothing about the guards.
double MedianFrameNs(World& world, int count, std::vector<double>& times) {
    times.clear();
    for (int i = 0; i < count; ++i) times.push_back(world.TimeFrames(1));
    std::nth_element(times.begin(), times.begin() + count / 2, times.end());
    return times[static_cast<size_t>(count / 2)];
}

void BM_GuardsScale(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world(count, true);
    const int frames = bench::SmokeRun() ? 2 : kFrames;
    std::vector<double> stillNs;
    std::vector<double> activeNs;
    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    int shooting = 0;
    for (auto _ : state) {
        world.SetControl(false);
        world.Frames(30);
        stillNs.push_back(MedianFrameNs(world, frames, times));
        world.SetControl(true);
        world.Frames(frames);  // stand up, lock on and open fire
        shooting = world.Shooting();
        activeNs.push_back(MedianFrameNs(world, frames, times));
    }
    // Each round's median frame, and the median of the rounds.
    std::sort(stillNs.begin(), stillNs.end());
    std::sort(activeNs.begin(), activeNs.end());
    const double still = stillNs[stillNs.size() / 2];
    state.counters["still_us_per_guard"] = still / count / 1000.0;
    state.counters["still_frame_us"] = still / 1000.0;
    state.counters["active_frame_us"] = activeNs[activeNs.size() / 2] / 1000.0;
    state.counters["guards_shooting"] = shooting;
}

}  // namespace

BENCHMARK(BM_EnemiesUpdatePerGuard)->Iterations(bench::Iterations(5))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnemiesFramePerGuard)->Iterations(bench::Iterations(5))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardsScale)
    ->Arg(5)
    ->Arg(20)
    ->Arg(80)
    ->Arg(320)
    ->Iterations(bench::Iterations(3))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
