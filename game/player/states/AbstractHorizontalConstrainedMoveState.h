#pragma once

#include "game/player/states/AbstractConstrainedMoveState.h"

namespace game {

// Slides along the volume's local x (a cover wall, an edge); faces the volume's forward.
class AbstractHorizontalConstrainedMoveState : public AbstractConstrainedMoveState {
  public:
    float GetMoveAxis(const engine::vec3& localDirection) const override { return localDirection.x; }
    engine::vec3 ClearNoMoveAxis(const engine::vec3& localDirection) const override {
        return {localDirection.x, localDirection.y, 0.f};
    }
    engine::vec3 GetLookAxis() const override;
    float GetColliderMoveAxisSize() const override;
};

}  // namespace game
