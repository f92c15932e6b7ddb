#pragma once

namespace app {

// SIGINT and SIGTERM only raise a flag; the frame loop sees it and quits the
// normal way, so quit handlers (saving player data) still run.
class QuitSignals {
  public:
    static void Install();
    static bool Received();
    static void Reset();
};

}  // namespace app
