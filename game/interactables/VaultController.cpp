#include "game/interactables/VaultController.h"

#include "engine/animation/Animator.h"
#include "game/player/HumanPlayerController.h"

namespace game {

void VaultController::Play() {
    FireTrigger(animator.Get(), "vault");
}

std::string VaultController::MissingPart() const {
    return MissingAnimatorPart(animator.Get());
}

void VaultController::OnCreate() {
    if (!animator) animator = GetComponent<engine::Animator>();
    AbstractAnimatedPassController::OnCreate();
}

void VaultController::OnEnter(HumanPlayerController& player) {
    player.TryStartVaultState(*this);
}

}  // namespace game
