#pragma once

namespace game {

// The short slow motion of a melee strike, on the game's time scale: down to 0.05 within 0.025 s of
// real time, held there for 0.04 s of real time, then back to 1 over 0.025 s of game time (which,
// at the low scale, takes longer in real time: the ease back starts slowly). It runs to its end even
// when the attack that started it is over, so the game never stays slowed.
class MeleeSlowMotion {
  public:
    static constexpr float kTimeScale = 0.05f;
    static constexpr float kSlowDownDuration = 0.025f;
    static constexpr float kHoldDuration = 0.04f;
    static constexpr float kRecoverDuration = 0.025f;

    static void Play();
};

}  // namespace game
