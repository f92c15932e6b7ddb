/*
 * Counts the guards still standing by scanning the view's list on each call.
 */
#include "game/autoplay/AutoplayLevelView.h"

#include <algorithm>

namespace game {

int AutoplayLevelView::StandingGuards() const {
    return static_cast<int>(
        std::count_if(guards.begin(), guards.end(), [](const Guard& g) { return g.standing; }));
}

}  // namespace game
