/*
 * Links a swing bar to the player: entering its volume asks the player to start the swing state
 * with this bar, and Play() fires the "swing" trigger on the bar's animator.
 */
#include "game/interactables/SwingController.h"

#include "engine/animation/Animator.h"
#include "engine/physics/ColliderRelay.h"
#include "engine/scene/TypeRegistry.h"
#include "game/player/HumanPlayerController.h"

namespace game {

void SwingController::Play() {
    FireTrigger(animator.Get(), "swing");
}

std::string SwingController::MissingPart() const {
    return MissingAnimatorPart(animator.Get());
}

void SwingController::OnCreate() {
    // Must stay ahead of the base OnCreate(): code run from there may use the animator, and would
    // otherwise find it empty.
    if (!animator) animator = GetComponent<engine::Animator>();
    AbstractAnimatedPassController::OnCreate();
}

void SwingController::OnEnter(HumanPlayerController& player) {
    player.TryStartSwingState(*this);
}

void SwingController::Register(engine::TypeRegistry& types) {
    types.Component<SwingController>("SwingController")
        .Field("colliderRelay", &SwingController::colliderRelay)
        .Field("point", &SwingController::point)
        .Field("animator", &SwingController::animator);
}

}  // namespace game
