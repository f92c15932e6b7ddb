#pragma once

#include "engine/async/Promise.h"

namespace game {

// The steering panel as the player's moves see it: a state that hands the body to the joystick
// brings the panel in. The move screen is what the player sees of it.
class IMoveScreen {
  public:
    virtual ~IMoveScreen() = default;

    // Brings the panel in at normal speed; resolves once it is shown.
    virtual engine::Promise<> ShowMoveScreen() = 0;

  protected:
    IMoveScreen() = default;
    IMoveScreen(const IMoveScreen&) = default;
    IMoveScreen& operator=(const IMoveScreen&) = default;
};

}  // namespace game
