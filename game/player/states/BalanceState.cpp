/*
 * Holds the body on the beam's centre line while the base class handles movement along it. Start
 * stores the body's offset in beam space, a tween shrinks it to zero, and each LateUpdate writes
 * its x and y back to the body. The beam must be set before Start, because Transform and Collider
 * throw without one.
 */
#include "game/player/states/BalanceState.h"

#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/interactables/BalanceController.h"
#include "game/player/PlayerAnimatorNames.h"

namespace game {

game::BalanceController* BalanceState::BalanceController() const {
    return balanceController.Get();
}

void BalanceState::SetBalanceController(game::BalanceController* beam) {
    balanceController = beam;
}

game::BalanceController& BalanceState::Beam() const {
    if (!balanceController) throw std::logic_error("BalanceState runs without a beam");
    return *balanceController;
}

engine::Transform& BalanceState::Transform() const {
    return Beam().transform();
}

engine::BoxCollider& BalanceState::Collider() const {
    return Beam().Collider();
}

void BalanceState::Start() {
    AbstractForwardConstrainedMoveState::Start();
    if (engine::Animator* animator = Animator()) animator->SetBool(PlayerAnimatorNames::Balance, true);
    engine::Rigidbody& body = Rigidbody();
    // Starting from the body's real offset lets it glide onto the beam instead of jumping there.
    pos = Transform().InverseTransformPoint(body.Position());
    tween = engine::Tween::To([this] { return pos; }, [this](const engine::vec3& value) { pos = value; },
                              engine::vec3(0.f), kSettleDuration)
                .SetTarget(body);
}

void BalanceState::LateUpdate() {
    AbstractForwardConstrainedMoveState::LateUpdate();
    engine::Rigidbody& body = Rigidbody();
    // Only z is read back from the body, so progress along the beam survives: with pos at (0.1, 0,
    // 0), a body at local (0.3, 0.2, 2) is placed at (0.1, 0, 2).
    const engine::vec3 local = Transform().InverseTransformPoint(body.Position());
    body.SetPosition(Transform().TransformPoint({pos.x, pos.y, local.z}));
}

void BalanceState::Stop() {
    AbstractForwardConstrainedMoveState::Stop();
    // The tween's callbacks write into this state, so one still settling must not outlive it.
    tween.Kill();
    if (engine::Animator* animator = Animator()) animator->SetBool(PlayerAnimatorNames::Balance, false);
}

}  // namespace game
