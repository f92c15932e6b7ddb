/*
 * Links a slide obstacle to the player: entering its volume asks the player to start the slide
 * state with this obstacle, and Play() fires the "slide" trigger on the obstacle's animator.
 */
#include "game/interactables/SlideController.h"

#include "engine/animation/Animator.h"
#include "engine/physics/ColliderRelay.h"
#include "engine/scene/TypeRegistry.h"
#include "game/player/HumanPlayerController.h"

namespace game {

void SlideController::Play() {
    FireTrigger(animator.Get(), "slide");
}

std::string SlideController::MissingPart() const {
    return MissingAnimatorPart(animator.Get());
}

void SlideController::OnCreate() {
    // The fallback is set before the base OnCreate(), so anything called from there already sees
    // the final animator.
    if (!animator) animator = GetComponent<engine::Animator>();
    AbstractAnimatedPassController::OnCreate();
}

void SlideController::OnEnter(HumanPlayerController& player) {
    player.TryStartSlideState(*this);
}

void SlideController::Register(engine::TypeRegistry& types) {
    types.Component<SlideController>("SlideController")
        .Field("colliderRelay", &SlideController::colliderRelay)
        .Field("point", &SlideController::point)
        .Field("animator", &SlideController::animator);
}

}  // namespace game
