// Feeds arbitrary bytes to the preferences store as the player's prefs.json. Whatever the file holds,
// opening it must either take its values in or move it aside and start from defaults, never crash;
// and whatever the store then writes must load back without being taken for corrupt.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        engine::Log::SetEnabled(false);
        // Notices are written even with the log off; a fuzzing run would print one per input.
        engine::Log::SetSink([](engine::Log::Level, const std::string&) {});
        return fs::temp_directory_path() / ("fistfall-fuzz-prefs-" + std::to_string(::getpid()));
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = Folder();
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / engine::PreferencesStore::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    int marker = 0;
    {
        engine::PreferencesStore store(dir);
        (void)store.GetInt("Currency");
        (void)store.GetFloat("Volume");
        (void)store.GetString("PlayerName");
        // Something new to write, so the store saves what it took in beside it.
        marker = store.GetInt("fuzz marker") == 1 ? 2 : 1;
        store.SetInt("fuzz marker", marker);
        if (!store.Save()) std::abort();
    }
    // What the store wrote loads back as it is, not as a corrupt file moved aside.
    const engine::PreferencesStore reopened(dir);
    if (reopened.GetInt("fuzz marker") != marker) std::abort();
    return 0;
}
