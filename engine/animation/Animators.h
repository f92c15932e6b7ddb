#pragma once

#include <string_view>

namespace engine {

class Animator;

// Questions the characters' states ask their animator about its first layer. A
// state counts as playing only once the cross-fade into it has ended; during
// the fade the animator is transitioning to it instead.
class Animators {
  public:
    static bool IsPlayingAnimation(const Animator& animator, std::string_view name);
    static bool IsPlayingAnimationTag(const Animator& animator, std::string_view tag);
    static bool IsTransitioningToAnimation(const Animator& animator, std::string_view name);
    static bool IsTransitioningToAnimationTag(const Animator& animator, std::string_view tag);
};

}  // namespace engine
