/*
 * Fires the swing trigger for the base pass state, or nothing without an animator.
 */
#include "game/player/states/SwingState.h"

#include "engine/animation/Animator.h"
#include "game/player/PlayerAnimatorNames.h"

namespace game {

void SwingState::PlayPlayerAnimation() {
    if (Animator()) Animator()->SetTrigger(PlayerAnimatorNames::Swing);
}

}  // namespace game
