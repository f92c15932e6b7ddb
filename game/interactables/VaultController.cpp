/*
 * Links a low wall to the player: entering its volume asks the player to start the vault state
 * with this wall, and Play() fires the "vault" trigger on the wall's animator.
 */
#include "game/interactables/VaultController.h"

#include "engine/animation/Animator.h"
#include "engine/physics/ColliderRelay.h"
#include "engine/scene/TypeRegistry.h"
#include "game/player/HumanPlayerController.h"

namespace game {

void VaultController::Play() {
    FireTrigger(animator.Get(), "vault");
}

std::string VaultController::MissingPart() const {
    return MissingAnimatorPart(animator.Get());
}

void VaultController::OnCreate() {
    // An authored animator wins; this object's own is only the fallback, and is in place before
    // the base class starts its setup.
    if (!animator) animator = GetComponent<engine::Animator>();
    AbstractAnimatedPassController::OnCreate();
}

void VaultController::OnEnter(HumanPlayerController& player) {
    player.TryStartVaultState(*this);
}

void VaultController::Register(engine::TypeRegistry& types) {
    types.Component<VaultController>("VaultController")
        .Field("colliderRelay", &VaultController::colliderRelay)
        .Field("point", &VaultController::point)
        .Field("animator", &VaultController::animator);
}

}  // namespace game
