// Loading and placing a 200-object level while the game runs: the level list points at a level of
// 200 authored objects (ground, crates, props, enemies, the player and the finish gate), which is
// loaded beside the running one through the level manager, found, styled and placed ahead of the
// player. Reported: milliseconds per load and placement, frames of the load included (target: at
// most 10 ms).
#include <benchmark/benchmark.h>

#include "BenchRun.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentLibrary.h"
#include "game/flow/GameController.h"
#include "game/level/AbstractLevelManagementController.h"
#include "game/level/LevelController.h"
#include "game/player/HumanPlayerController.h"
#include "game/screens/MainScreenController.h"
#include "tests/scenario/GameSession.h"

namespace {

constexpr int kObjects = 200;

std::filesystem::path FreshDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fistfall-level-load-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return buffer.data();
}

nlohmann::json Crate(int i) {
    const float x = static_cast<float>(i % 5) * 1.5f - 3.f;
    const float z = 4.f + static_cast<float>(i / 5) * 1.2f;
    return {{"name", "Crate " + std::to_string(i)},
            {"position", {x, 0.5, z}},
            {"components",
             {{{"type", "MeshRenderer"}, {"mesh", "Box"}},
              {{"type", "BoxCollider"}},
              {{"type", "WorldMaterialView"}, {"materialTypes", {i % 3 == 0 ? "Accent" : "Object"}}}}}};
}

// A level of kObjects authored objects in all: its context, its root, the ground, the shipped player
// and finish gate (each a prefab of many objects of its own) and the crates.
nlohmann::json StressLevel() {
    nlohmann::json children = nlohmann::json::array();
    children.push_back({{"name", "Ground"},
                        {"position", {0, -0.5, 30}},
                        {"scale", {8, 1, 64}},
                        {"components",
                         {{{"type", "MeshRenderer"}, {"mesh", "Box"}},
                          {{"type", "BoxCollider"}},
                          {{"type", "WorldMaterialView"}, {"materialTypes", {"Ground"}}}}}});
    // The shipped player and gate, as a level authors them.
    children.push_back(
        {{"name", "Player"}, {"position", {0, 0, 1}}, {"prefab", "prefabs/characters/Player"}});
    children.push_back(
        {{"name", "Finish"}, {"position", {0, 0, 60}}, {"prefab", "prefabs/interactables/FinishGate"}});
    for (int i = 0; static_cast<int>(children.size()) + 3 < kObjects; ++i) children.push_back(Crate(i));
    return {{"objects",
             {{{"name", "Scene Context"},
               {"components", {{{"type", "SceneContext"}}, {{"type", "LevelInstaller"}}}}},
              {{"name", "Stress Level"},
               {"components", {{{"type", "LevelController"}, {"maximumAttainablePoints", 0}}}},
               {"children", children}}}}};
}

std::filesystem::path ContentWithStressLevel(const std::filesystem::path& root) {
    std::filesystem::copy(engine::ContentLibrary::DefaultRoot(), root,
                          std::filesystem::copy_options::recursive);
    std::ofstream(root / "scenes" / "Stress Level.json") << StressLevel().dump();
    return root;
}

void BM_LoadAndPlace200ObjectLevel(benchmark::State& state) {
    const auto directory = FreshDirectory();
    scenario::GameSession::Options options;
    options.contentRoot = ContentWithStressLevel(directory / "content");
    scenario::GameSession session(directory / "data", options);
    session.RunUntil([&] {
        auto* main = session.Find<game::MainScreenController>();
        return main && main->IsShowing() && !main->IsAnimating();
    });
    game::GameController& game = *session.Game();
    game::AbstractLevelManagementController& levels = *session.Levels();
    game::LevelWrapper stress;
    stress.sceneName = "Stress Level";
    const engine::vec3 player = game.CurrentLevel()->GetHumanPlayerController().transform().Position();
    double frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto load = levels.LoadLevel<game::LevelController>(stress);
        int frameCount = 0;
        while (load.IsPending() && frameCount < 30) {
            session.Frame();
            ++frameCount;
        }
        if (!load.IsResolved()) {
            state.SkipWithError("the stress level did not load");
            break;
        }
        game.PlaceNextLevel(*load.Value(), player);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        frames = frameCount;
        state.PauseTiming();
        auto unload = levels.UnloadLevel(*load.Value());
        session.RunUntil([&] { return !unload.IsPending(); }, 30);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["objects"] = kObjects;
}

BENCHMARK(BM_LoadAndPlace200ObjectLevel)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::Iterations(30));

}  // namespace

BENCHMARK_MAIN();
