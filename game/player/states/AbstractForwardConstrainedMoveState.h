#pragma once

#include "game/player/states/AbstractConstrainedMoveState.h"

namespace game {

// Slides along the volume's local z (a balance beam); faces the volume's forward.
class AbstractForwardConstrainedMoveState : public AbstractConstrainedMoveState {
  public:
    float GetMoveAxis(const engine::vec3& localDirection) const override { return localDirection.z; }
    engine::vec3 ClearNoMoveAxis(const engine::vec3& localDirection) const override {
        return {0.f, localDirection.y, localDirection.z};
    }
    engine::vec3 GetLookAxis() const override;
    float GetColliderMoveAxisSize() const override;
};

}  // namespace game
