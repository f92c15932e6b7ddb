/*
 * Builds level names for analytics and reduces them to plain ASCII letters, digits and
 * underscores.
 */
#include "game/publisher/LevelAnalyticsName.h"

#include <cstdlib>

namespace game {

namespace {

bool IsPlainAlphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string LevelAnalyticsName::Format(int levelIndex, std::string_view levelName) {
    // Widened before taking the absolute value, because the lowest int has no positive counterpart
    // in int.
    std::string digits = std::to_string(std::abs(static_cast<long long>(levelIndex)));
    // Pads but never cuts: 7 gives "007", 1234 stays, and -7 becomes "i_-007_".
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    std::string name = "i_";
    if (levelIndex < 0) name += '-';
    return name + digits + "_" + std::string(levelName);
}

std::string LevelAnalyticsName::Safe(std::string_view levelName) {
    std::string safe;
    safe.reserve(levelName.size());
    bool inRun = false;
    for (const char c : levelName) {
        if (IsPlainAlphanumeric(c)) {
            safe += c;
        } else if (!inRun) {
            safe += '_';
        }
        // Remembers whether the last character was replaced, so "L 8!?" becomes "L_8_".
        inRun = !IsPlainAlphanumeric(c);
    }
    return safe;
}

}  // namespace game
