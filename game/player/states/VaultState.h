#pragma once

#include "game/player/states/AbstractAnimatedPassState.h"

namespace game {

// Over a low wall: pulled onto the anchor's sideways and vertical axes, keeping the distance along.
class VaultState : public AbstractAnimatedPassState {
  public:
    bool LerpY() const override { return true; }

  protected:
    void PlayPlayerAnimation() override;
};

}  // namespace game
