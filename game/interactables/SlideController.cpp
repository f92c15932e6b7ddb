#include "game/interactables/SlideController.h"

#include "engine/animation/Animator.h"
#include "game/player/HumanPlayerController.h"

namespace game {

void SlideController::Play() {
    FireTrigger(animator.Get(), "slide");
}

std::string SlideController::MissingPart() const {
    return MissingAnimatorPart(animator.Get());
}

void SlideController::OnCreate() {
    if (!animator) animator = GetComponent<engine::Animator>();
    AbstractAnimatedPassController::OnCreate();
}

void SlideController::OnEnter(HumanPlayerController& player) {
    player.TryStartSlideState(*this);
}

}  // namespace game
