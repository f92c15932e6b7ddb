/*
 * Writes the body's ground speed to the animator on each Update. GetAnimatorSpeed is virtual, so a
 * derived state can change the value while the write stays here. Inject must run first: body and
 * settings are required, but a missing animator only skips the write.
 */
#include "game/player/states/AbstractPlayerState.h"

#include "engine/animation/Animator.h"
#include "engine/di/Injector.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerAnimatorNames.h"
#include "game/shared/Settings.h"

namespace game {

// The name is hashed on the first call and the result is kept for later ones.
int AbstractPlayerState::AnimatorSpeedKey() {
    static const int key = engine::Animator::StringToHash(PlayerAnimatorNames::Speed);
    return key;
}

void AbstractPlayerState::Inject(engine::Injector& injector) {
    animator = injector.TryResolve<engine::Animator>();
    rigidbody = &injector.Resolve<engine::Rigidbody>();
    settings = &injector.Resolve<game::Settings>();
}

void AbstractPlayerState::Update() {
    if (!animator) return;
    animator->SetFloat(AnimatorSpeedKey(), GetAnimatorSpeed(engine::Flat(rigidbody->Velocity())));
}

// With playerSpeed at 6, a body moving at 3 gives 0.5 and one moving at 9 gives 1.5; nothing is
// clamped here.
float AbstractPlayerState::GetAnimatorSpeed(const engine::vec3& flatVelocity) const {
    return glm::length(flatVelocity) / settings->playerSpeed;
}

}  // namespace game
