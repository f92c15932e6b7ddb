#pragma once

#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace game {

// A tuning aid: the points the player earned in each won level, in the order
// played, collected while tracking is on (debug options). Nothing in the game
// reads it back; designers compare it with the levels' maximum attainable
// points.
struct LevelPlayStatisticsModel {
    struct Entry {
        std::string levelName;
        int points = 0;

        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> entries;

    void Add(const std::string& levelName, int points) { entries.push_back({levelName, points}); }
    void Clear() { entries.clear(); }

    static void Register(engine::TypeRegistry& types);
};

}  // namespace game
