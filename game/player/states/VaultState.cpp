/*
 * Fires the vault animation as a one-shot trigger, skipped when there is no animator.
 */
#include "game/player/states/VaultState.h"

#include "engine/animation/Animator.h"
#include "game/player/PlayerAnimatorNames.h"

namespace game {

void VaultState::PlayPlayerAnimation() {
    if (Animator()) Animator()->SetTrigger(PlayerAnimatorNames::Vault);
}

}  // namespace game
