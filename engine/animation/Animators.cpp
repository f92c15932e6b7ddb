/*
 * Combines the animator's transition flag with its current or next state info. While Idle fades
 * into Run, both playing checks are false for either state, and only the transitioning checks can
 * match, against Run.
 */
#include "engine/animation/Animators.h"

#include "engine/animation/Animator.h"

namespace engine {

bool Animators::IsPlayingAnimation(const Animator& animator, std::string_view name) {
    return !animator.IsInTransition() && animator.CurrentStateInfo().IsName(name);
}

bool Animators::IsPlayingAnimationTag(const Animator& animator, std::string_view tag) {
    return !animator.IsInTransition() && animator.CurrentStateInfo().IsTag(tag);
}

bool Animators::IsTransitioningToAnimation(const Animator& animator, std::string_view name) {
    return animator.IsInTransition() && animator.NextStateInfo().IsName(name);
}

bool Animators::IsTransitioningToAnimationTag(const Animator& animator, std::string_view tag) {
    return animator.IsInTransition() && animator.NextStateInfo().IsTag(tag);
}

}  // namespace engine
