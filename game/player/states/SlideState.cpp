/*
 * Wraps the base pass state in a capsule change, crouching before the base starts and standing up
 * before it stops. Without an animator the slide plays no clip.
 */
#include "game/player/states/SlideState.h"

#include "engine/animation/Animator.h"
#include "game/player/ColliderController.h"
#include "game/player/HumanPlayerController.h"
#include "game/player/PlayerAnimatorNames.h"

namespace game {

void SlideState::Start() {
    HumanPlayerController().ColliderController().Crouch();
    AbstractAnimatedPassState::Start();
}

void SlideState::Stop() {
    HumanPlayerController().ColliderController().Stand();
    AbstractAnimatedPassState::Stop();
}

void SlideState::PlayPlayerAnimation() {
    if (Animator()) Animator()->SetTrigger(PlayerAnimatorNames::Slide);
}

}  // namespace game
