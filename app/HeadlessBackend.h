#pragma once

#include "app/Backend.h"

namespace app {

// Drives the game without a window: a fixed 1/60 s per frame so runs repeat
// exactly, and SIGINT/SIGTERM end the run through the normal quit path.
class HeadlessBackend : public Backend {
  public:
    static constexpr double kFrameDelta = 1.0 / 60.0;

    bool Start() override;
    bool PumpEvents() override;
    double FrameDelta() override { return kFrameDelta; }
    void Present() override {}
    void Stop() override {}
};

}  // namespace app
