/*
 * Switches the warm-up animation flag on and off with the state and turns the visuals; the
 * animator is optional, the visuals are required.
 */
#include "game/player/states/WarmUpState.h"

#include "engine/animation/Animator.h"
#include "engine/async/TransformTweens.h"
#include "engine/di/Injector.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerAnimatorNames.h"

namespace game {

void WarmUpState::Inject(engine::Injector& injector) {
    animator = injector.TryResolve<engine::Animator>();
    visuals = &injector.Resolve<engine::Transform>("Visuals");
}

void WarmUpState::Start() {
    if (animator) animator->SetBool(PlayerAnimatorNames::WarmUp, true);
    visuals->SetForward(engine::Vec3::Back);
}

void WarmUpState::Stop() {
    if (animator) animator->SetBool(PlayerAnimatorNames::WarmUp, false);
    // The identity rotation is local, so the model ends up facing wherever its parent faces, not a
    // fixed world direction.
    engine::TransformTweens::LocalRotate(*visuals, engine::quat(1.f, 0.f, 0.f, 0.f), kTurnBackDuration);
}

}  // namespace game
