/*
 * Turns the record of one attempt into a line of JSON, with the result written as a word.
 */
#include "game/autoplay/AutoplayAttempt.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace game {

const char* AutoplayAttempt::ResultName(Result result) {
    switch (result) {
        case Result::Won:
            return "won";
        case Result::Lost:
            return "lost";
        case Result::Stuck:
            return "stuck";
    }
    // Reached only by a value outside the enum, which is reported as a loss.
    return "lost";
}

std::string AutoplayAttempt::ToJson() const {
    // The ordered type keeps the keys as listed; 12.34567 seconds is written as 12.346.
    const nlohmann::ordered_json line = {
        {"level", level},
        {"index", index},
        {"result", ResultName(result)},
        // Milliseconds are plenty, and keep the report identical from run to run.
        {"seconds", std::round(seconds * 1000.0) / 1000.0},
        {"frames", frames},
        {"guards", guards},
        {"knockedOut", knockedOut},
        {"chains", chains},
        {"gems", gems},
        {"coins", coins},
        {"revives", revives},
        {"retries", retries},
    };
    return line.dump();
}

}  // namespace game
