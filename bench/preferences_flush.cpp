// Cost of PreferencesStore::Save() for a store of typical size (~20 keys) after one change: the
// whole file is re-encoded, written to a temp file, synced and renamed over the old one. The
// unchanged save is the baseline: what a save costs when there is nothing to write.
#include "engine/services/PreferencesStore.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A scratch data directory for one benchmark, removed afterwards.
std::filesystem::path MakeScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fistfall-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) return {};
    return buffer.data();
}

void FillTypicalPreferences(engine::PreferencesStore& store) {
    for (int i = 0; i < 8; ++i) store.SetInt("LevelStars" + std::to_string(i), i % 4);
    for (int i = 0; i < 6; ++i) store.SetFloat("Setting" + std::to_string(i), 0.1f * static_cast<float>(i));
    for (int i = 0; i < 5; ++i) store.SetString("Unlocked" + std::to_string(i), "Skin_" + std::to_string(i));
    store.SetInt("Currency", 0);
}

void RunFlushBenchmark(benchmark::State& state, bool changeEachTime) {
    const std::filesystem::path dir = MakeScratchDirectory();
    if (dir.empty()) {
        state.SkipWithError("cannot create a scratch directory");
        return;
    }
    {
        engine::PreferencesStore store(dir);
        FillTypicalPreferences(store);
        store.Save();
        int currency = 0;
        for (auto _ : state) {
            if (changeEachTime) store.SetInt("Currency", ++currency);
            if (!store.Save()) {
                state.SkipWithError("save failed");
                break;
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void BM_FlushUnchanged(benchmark::State& state) {
    RunFlushBenchmark(state, false);
}
void BM_FlushAfterOneChange(benchmark::State& state) {
    RunFlushBenchmark(state, true);
}

}  // namespace

BENCHMARK(BM_FlushUnchanged);
BENCHMARK(BM_FlushAfterOneChange)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
