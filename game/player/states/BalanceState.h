#pragma once

#include "engine/async/Tween.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/player/states/AbstractForwardConstrainedMoveState.h"

namespace game {

class BalanceController;

// Walking a balance beam: the joystick moves the player only along the beam, and his body slides
// onto the beam's centre line and height within the first 0.2 s and is held there.
class BalanceState : public AbstractForwardConstrainedMoveState {
  public:
    static constexpr float kSettleDuration = 0.2f;

    // The beam; set by the player before the state starts.
    game::BalanceController* BalanceController() const;
    void SetBalanceController(game::BalanceController* beam);

    void Start() override;
    void LateUpdate() override;
    void Stop() override;

    engine::Transform& Transform() const override;
    engine::BoxCollider& Collider() const override;

  private:
    game::BalanceController& Beam() const;

    engine::Ref<game::BalanceController> balanceController;
    // The body's offset from the centre line (beam space); only x and y are used, and both settle
    // to zero.
    engine::vec3 pos{0.f};
    engine::Tween tween;
};

}  // namespace game
