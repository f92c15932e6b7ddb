/*
 * Answers which state an animator is in, by name or tag. The playing queries look at the current
 * state and are false during a transition, even if that state matches; the transitioning queries
 * look at the next state and need a transition.
 */
#include "game/helpers/Animators.h"

#include "engine/animation/Animator.h"

namespace game {

bool Animators::IsPlayingAnimation(const engine::Animator& animator, std::string_view name) {
    return !animator.IsInTransition() && animator.CurrentStateInfo().IsName(name);
}

bool Animators::IsPlayingAnimationTag(const engine::Animator& animator, std::string_view tag) {
    return !animator.IsInTransition() && animator.CurrentStateInfo().IsTag(tag);
}

bool Animators::IsTransitioningToAnimation(const engine::Animator& animator, std::string_view name) {
    return animator.IsInTransition() && animator.NextStateInfo().IsName(name);
}

bool Animators::IsTransitioningToAnimationTag(const engine::Animator& animator, std::string_view tag) {
    return animator.IsInTransition() && animator.NextStateInfo().IsTag(tag);
}

}  // namespace game
