/*
 * The page's script and the game meet here: Open stores the callback and asks the page to load,
 * and the page answers through fistfall_storage_opened, which starts save-syncing and then the
 * game.
 */
#include "app/WebStorage.h"

#include <emscripten/emscripten.h>

#include <utility>

#include "engine/services/PreferencesStore.h"

extern "C" {
void fistfall_storage_open(const char* directory);
void fistfall_storage_sync();

EMSCRIPTEN_KEEPALIVE void fistfall_storage_opened() {
    app::WebStorage::Opened();
}
}

namespace app {

std::function<void()>& WebStorage::Ready() {
    static std::function<void()> ready;
    return ready;
}

void WebStorage::Open(std::function<void()> ready) {
    Ready() = std::move(ready);
    fistfall_storage_open(kDataDirectory);
}

void WebStorage::Opened() {
    engine::PreferencesStore::FileWritten().Subscribe([](const std::filesystem::path&) { Sync(); });
    // The slot is emptied before the call, so one Open runs its callback at most once.
    if (auto ready = std::exchange(Ready(), nullptr)) ready();
}

void WebStorage::Sync() {
    fistfall_storage_sync();
}

}  // namespace app
