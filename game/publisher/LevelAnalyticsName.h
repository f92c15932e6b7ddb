#pragma once

#include <string>
#include <string_view>

namespace game {

// How analytics names a level: "i_" + its index in the level list written
// with at least three digits + "_" + its name, e.g. "i_007_L8". The level
// model formats it; the progression handler makes it safe for the SDK.
class LevelAnalyticsName {
  public:
    static std::string Format(int levelIndex, std::string_view levelName);
    // Every run of characters outside A-Z, a-z and 0-9 becomes one "_".
    static std::string Safe(std::string_view levelName);
};

}  // namespace game
