// 30 characters on the shared humanoid rig, each animator stepped one 60 Hz
// frame at a time while its parameters keep changing, so that most frames run a
// cross-fade between two clips. Reported: microseconds of animation per
// character per frame and its ratio to the 5 us budget (target: at most 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kCharacters = 30;
constexpr float kFrame = 1.f / 60.f;
constexpr double kBudgetMicroseconds = 5.0;

// Half players, half enemies, each cycling its own parameters at its own pace.
struct Crowd {
    engine::Runtime runtime;
    std::vector<engine::Animator*> players;
    std::vector<engine::Animator*> enemies;
    int frame = 0;

    Crowd() {
        engine::Log::SetEnabled(false);
        engine::RegisterAnimationTypes(runtime.Types());
        engine::RegisterRenderTypes(runtime.Types());
        engine::RegisterPhysicsTypes(runtime.Types());
        auto& scene = runtime.Scenes().CreateScene("Bench");
        engine::ContentErrors errors;
        const engine::Prefab rig = runtime.Content().LoadPrefab("prefabs/characters/Humanoid", errors);
        const auto player = Controller("animations/Player", errors);
        const auto enemy = Controller("animations/Enemy", errors);
        if (!rig || !player || !enemy) throw std::runtime_error(engine::FormatErrors(errors));
        for (int i = 0; i < kCharacters; ++i) {
            engine::InstantiateOptions options;
            options.scene = &scene;
            options.position =
                engine::vec3(static_cast<float>(i % 6) * 2.f, 0.f, static_cast<float>(i / 6) * 2.f);
            auto* animator = runtime.Instantiate(*rig.Root(), options).GetComponent<engine::Animator>();
            animator->SetController(i % 2 ? enemy : player);
            (i % 2 ? enemies : players).push_back(animator);
        }
    }

    engine::Asset<engine::AnimatorController> Controller(const std::string& path,
                                                         engine::ContentErrors& errors) {
        return {path, runtime.Content().LoadAsset<engine::AnimatorController>(path, errors)};
    }

    // A new stride every third of a second: idle, walk, run for the players;
    // idle, walk, stand, crouch for the enemies. Fades last 0.15 to 0.3 s.
    void Steer() {
        static const float kSpeeds[] = {0.f, 0.3f, 1.f, 0.3f};
        for (size_t i = 0; i < players.size(); ++i) {
            if ((frame + static_cast<int>(i) * 3) % 20 == 0)
                players[i]->SetFloat("speed", kSpeeds[(frame / 20 + i) % 4]);
        }
        for (size_t i = 0; i < enemies.size(); ++i) {
            if ((frame + static_cast<int>(i) * 3) % 20 != 0) continue;
            const int pick = static_cast<int>((frame / 20 + i) % 4);
            enemies[i]->SetBool("walk", pick == 1);
            enemies[i]->SetBool("standup", pick == 2);
            enemies[i]->SetBool("crouch", pick == 3);
        }
    }

    void Step() {
        Steer();
        for (auto* a : players) a->Advance(kFrame);
        for (auto* a : enemies) a->Advance(kFrame);
        ++frame;
    }

    int Fading() const {
        int n = 0;
        for (auto* a : players) n += a->IsInTransition();
        for (auto* a : enemies) n += a->IsInTransition();
        return n;
    }
};

void BM_CrowdAnimation(benchmark::State& state) {
    Crowd crowd;
    for (int i = 0; i < 120; ++i) crowd.Step();  // bind every rig and get the fades going
    long fading = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        crowd.Step();
        fading += crowd.Fading();
    }
    const double elapsed =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const double perCharacter = elapsed / (static_cast<double>(state.iterations()) * kCharacters);
    state.counters["us_per_character_frame"] = perCharacter;
    state.counters["ratio_to_5us_budget"] = perCharacter / kBudgetMicroseconds;
    state.counters["share_in_crossfade"] =
        static_cast<double>(fading) / (static_cast<double>(state.iterations()) * kCharacters);
}

BENCHMARK(BM_CrowdAnimation);

}  // namespace

BENCHMARK_MAIN();
