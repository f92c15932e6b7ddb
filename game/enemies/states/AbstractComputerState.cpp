/*
 * Gives enemy states their shared collaborators and null-tolerant access to the animator. Inject
 * fills the pointers before a state can use them, and the animator helpers fetch the animator anew
 * on each call, so a character without one ignores writes and answers false to queries.
 */
#include "game/enemies/states/AbstractComputerState.h"

#include "engine/animation/Animator.h"
#include "engine/di/Injector.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/ComputerPlayerController.h"
#include "game/player/ColliderController.h"
#include "game/player/HumanPlayerController.h"
#include "game/publisher/AbTestController.h"
#include "game/statemachine/StateMachineController.h"
#include "game/weapons/AttributeWeaponController.h"

namespace game {

void AbstractComputerState::Inject(engine::Injector& in) {
    AbstractPlayerState::Inject(in);
    enemy = &in.Resolve<ComputerPlayerController>();
    weapon = &in.Resolve<AttributeWeaponController>();
    stateMachine = &in.Resolve<StateMachineController>();
    player = &in.Resolve<HumanPlayerController>();
    colliderController = &in.Resolve<ColliderController>();
    // This is the one optional dependency: the pointer stays null when nothing is bound, so check
    // it before use.
    abTest = in.TryResolve<AbTestController>();
}

void AbstractComputerState::SetAnimatorBool(std::string_view name, bool value) const {
    if (engine::Animator* animator = Animator()) animator->SetBool(name, value);
}

void AbstractComputerState::SetAnimatorTrigger(std::string_view name) const {
    if (engine::Animator* animator = Animator()) animator->SetTrigger(name);
}

// AnimatorIsIn is false without an animator, so the short-circuit keeps the null pointer from
// being used. During a cross-fade this is false even if AnimatorIsIn is true.
bool AbstractComputerState::AnimatorPlays(std::string_view name) const {
    const engine::Animator* animator = Animator();
    return AnimatorIsIn(name) && !animator->IsInTransition();
}

bool AbstractComputerState::AnimatorIsIn(std::string_view name) const {
    const engine::Animator* animator = Animator();
    return animator && animator->CurrentStateInfo().IsName(name);
}

}  // namespace game
