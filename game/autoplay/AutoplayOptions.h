#pragma once

#include <filesystem>

#include "game/autoplay/AutoplayLevelRange.h"

namespace game {

// How the autoplay bot runs (`--autoplay` and its flags).
struct AutoplayOptions {
    AutoplayLevelRange levels;
    // How many times the selection is played through.
    int loops = 1;
    // One JSON line per attempt; none when empty.
    std::filesystem::path reportPath;
    // On the win screen, watch the video that multiplies the reward instead of taking "next".
    bool takeVideoOffer = false;
    // Game seconds without getting nearer to the gate before the bot gives a level up.
    float stuckSeconds = 20.f;
};

}  // namespace game
