#pragma once

#include "game/player/states/AbstractAnimatedPassState.h"

namespace game {

// Round a bar overhead: pulled onto the anchor's height only, so the runner keeps the place along
// the bar where he caught it.
class SwingState : public AbstractAnimatedPassState {
  public:
    bool LerpX() const override { return false; }
    bool LerpY() const override { return true; }

  protected:
    void PlayPlayerAnimation() override;
};

}  // namespace game
