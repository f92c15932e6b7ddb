#pragma once

#include <string>
#include <vector>

namespace engine {

// The named rendering quality levels, lowest first, and the one the game chose.
class QualitySettings {
  public:
    static const std::vector<std::string>& Names();
    static bool IsValid(int level);
    static int QualityLevel();
    // Levels outside the list are refused (false). `applyExpensiveChanges` asks for costly changes
    // to happen at once rather than at the next natural point.
    static bool SetQualityLevel(int level, bool applyExpensiveChanges = true);
};

}  // namespace engine
