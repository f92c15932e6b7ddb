#pragma once

#include <functional>
#include <string>

namespace app {

// The player's files in the browser: the data directory is a folder of the page's in-memory file
// system whose contents live in the browser's IndexedDB. Open copies what was kept there into the
// folder before the game starts; after every save of a preferences store the folder is copied back
// (coalesced while a copy is under way), so a reload or a closed tab resumes where the player was.
// Where the browser refuses storage (private windows, blocked sites) the game starts from defaults
// and plays on with its files in memory.
class WebStorage {
  public:
    static constexpr const char* kDataDirectory = "/data";

    // Mounts kDataDirectory and calls `ready` once its kept contents are in place (or storage was
    // refused, which the page's console is told). Save-syncing starts then.
    static void Open(std::function<void()> ready);

    // Called by the page once the kept files were copied in, or storage was refused.
    static void Opened();
    // Copies the folder back to IndexedDB.
    static void Sync();

  private:
    static std::function<void()>& Ready();
};

}  // namespace app
