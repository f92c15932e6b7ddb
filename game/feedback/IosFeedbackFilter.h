#pragma once

#include "game/feedback/IFeedbackFilter.h"

namespace game {

// Lets every request through: phones with fine haptic engines can afford
// footsteps and coin ticks.
class IosFeedbackFilter : public IFeedbackFilter {
  public:
    bool ShouldApply(const IFeedbackObject& invoker, int id) const override;
};

}  // namespace game
