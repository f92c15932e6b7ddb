#pragma once

namespace game {

// Ids of the game events that ask for feedback; the platform filter decides by
// id which requests go through. StartCover and PlayerDie share a value, so a
// filter cannot tell them apart. −1 marks requests without an id of their own.
class FeedbackTypes {
  public:
    static constexpr int None = -1;
    static constexpr int CurrencySpawn = 1;
    static constexpr int ComputerPlayerDies = 2;
    static constexpr int Footstep = 3;
    static constexpr int CoverBreakOut = 4;
    static constexpr int StartCover = 8;
    static constexpr int EdgeClimb = 5;
    static constexpr int StartJump = 6;
    static constexpr int EndJump = 7;
    static constexpr int PlayerDie = 8;
    static constexpr int Upgrade = 9;
    static constexpr int CurrencyCount = 10;
    static constexpr int Revive = 11;
    static constexpr int PunchChestSingle = 12;
};

}  // namespace game
