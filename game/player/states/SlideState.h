#pragma once

#include "game/player/states/AbstractAnimatedPassState.h"

namespace game {

// Under a bar: like a vault, with the body's capsule crouched for the whole slide and standing
// again when it ends, however it ends.
class SlideState : public AbstractAnimatedPassState {
  public:
    bool LerpY() const override { return true; }

    void Start() override;
    void Stop() override;

  protected:
    void PlayPlayerAnimation() override;
};

}  // namespace game
