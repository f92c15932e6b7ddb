#include "game/feedback/IosFeedbackFilter.h"

namespace game {

bool IosFeedbackFilter::ShouldApply(const IFeedbackObject& /*invoker*/, int /*id*/) const {
    return true;
}

}  // namespace game
