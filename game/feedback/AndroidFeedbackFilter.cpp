/*
 * Searches the list of allowed ids; who raised the event plays no part.
 */
#include "game/feedback/AndroidFeedbackFilter.h"

#include <algorithm>

namespace game {

bool AndroidFeedbackFilter::ShouldApply(const IFeedbackObject& /*invoker*/, int id) const {
    return std::ranges::find(AllowedIds, id) != AllowedIds.end();
}

}  // namespace game
