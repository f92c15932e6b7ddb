#pragma once

#include <string>

namespace game {

// One try at one level by the bot, from the moment the runner gets control to the win, the retry or the
// bot giving up on it.
struct AutoplayAttempt {
    enum class Result { Won, Lost, Stuck };

    std::string level;
    int index = 0;
    Result result = Result::Lost;
    double seconds = 0.0;  // game seconds
    long frames = 0;
    int guards = 0;
    int knockedOut = 0;
    int chains = 0;  // knock-outs that came from another body, not a blow
    int gems = 0;
    int coins = 0;
    int revives = 0;
    int retries = 0;
    // Where the runner was when the attempt ended (for a report of what went wrong).
    float endX = 0.f;
    float endZ = 0.f;

    static const char* ResultName(Result result);
    // Won without being revived: the proof that the level can be beaten.
    bool IsCleanWin() const { return result == Result::Won && revives == 0; }
    // One JSON line of the report file.
    std::string ToJson() const;
};

}  // namespace game
