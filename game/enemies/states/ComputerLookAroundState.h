#pragma once

#include "engine/async/Tween.h"
#include "engine/core/Math.h"
#include "game/enemies/states/AbstractComputerState.h"

namespace game {

// The enemy lost the player: it sweeps its view half the cone to one side, back, half the cone to
// the other side and back, with its laser in the inactive colour. It spots the player only when
// its facing passes within a degree of him; after the sweep it gives up.
class ComputerLookAroundState : public AbstractComputerState {
  public:
    void Start() override;
    void Update() override;
    void Stop() override;

  private:
    engine::vec3 direction1{0.f};
    engine::vec3 direction2{0.f};
    engine::vec3 startDirection{0.f};
    // The sweep's sequence.
    engine::Tween sequence;
};

}  // namespace game
