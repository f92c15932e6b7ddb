#pragma once

#include <string_view>

namespace game {

// The sound effects game objects play at their own moments (a shot, a strike, a pick-up). Each
// call is one line at the place the thing happens; nothing is heard when the program runs
// without sound.
class SoundEffects {
  public:
    static void Play(std::string_view name, float pitch = 1.f, float gain = 1.f);
    // A punch, or a kick when the striking limb is a leg or foot: lower and louder the stronger
    // the player's upgraded punch (`powerMultiplier`, about 0.3 at the first level, 1 and more later).
    static void Strike(std::string_view limb, float powerMultiplier);
};

}  // namespace game
