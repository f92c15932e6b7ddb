#pragma once

#include "engine/async/Promise.h"

namespace game {

class InputFilterController;

// The screen of the bonus end as the bonus sequence sees it: it comes in before the gate is
// pounded and carries the surface that takes the player's taps meanwhile.
class IBonusScreen {
  public:
    virtual ~IBonusScreen() = default;

    // Brings the screen in; resolves once it is shown.
    virtual engine::Promise<> ShowBonusScreen() = 0;
    // The screen's tap surface (nullptr when it has none).
    virtual InputFilterController* TapSurface() const = 0;

  protected:
    IBonusScreen() = default;
    IBonusScreen(const IBonusScreen&) = default;
    IBonusScreen& operator=(const IBonusScreen&) = default;
};

}  // namespace game
