/*
 * Forwards to LevelAnalyticsName::Safe, so handlers share one rule for the characters in level
 * names.
 */
#include "game/publisher/AbstractProgressionHandler.h"

#include "game/publisher/LevelAnalyticsName.h"

namespace game {

std::string AbstractProgressionHandler::GetSafeLevelName(std::string_view levelName) {
    return LevelAnalyticsName::Safe(levelName);
}

}  // namespace game
