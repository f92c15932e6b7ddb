#pragma once

#include "game/player/states/AbstractAnimatedPassState.h"

namespace game {

class ZiplineController;

// Down a cable: the cable's follower is first wound to the point nearest the runner, so boarding
// half way rides only the rest; the runner is pulled onto the anchor on every axis, hangs in the
// zipline pose while riding, and strikes any guard that comes within reach on the way.
class ZiplineState : public AbstractAnimatedPassState {
  public:
    bool LerpY() const override { return true; }
    bool LerpZ() const override { return true; }
    engine::vec3 EndVelocity() const override;

    void Start() override;
    void Update() override;
    void Stop() override;

  protected:
    void PlayPlayerAnimation() override;
};

}  // namespace game
