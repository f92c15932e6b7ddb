#pragma once

#include <string>

namespace app {

// What the browser test reads of the running game, as JSON: the frame count, the screen size the
// input maps touches onto, the runner's world position, and the saved progress (coins and level). Also lets
// the test finish the level being played, as the debug options do, so that it has progress to see survive a
// reload. Reached from the page as Module.fistfallTest (app/web/library_fistfall.js).
class WebTestHook {
  public:
    static std::string State();
    // False when no level is being played.
    static bool FinishLevel();
};

}  // namespace app
