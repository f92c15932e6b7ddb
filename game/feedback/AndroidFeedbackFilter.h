#pragma once

#include <array>

#include "game/feedback/FeedbackTypes.h"
#include "game/feedback/IFeedbackFilter.h"

namespace game {

// Lets through only the events that matter on phones with coarse vibration
// motors: deaths, cover, climbs, jumps and upgrades. Footsteps, coins, the
// chest, the revive, the bonus and the UI are dropped, camera shakes included.
class AndroidFeedbackFilter : public IFeedbackFilter {
  public:
    static constexpr std::array<int, 8> AllowedIds{
        FeedbackTypes::ComputerPlayerDies, FeedbackTypes::CoverBreakOut, FeedbackTypes::StartCover,
        FeedbackTypes::EdgeClimb,          FeedbackTypes::StartJump,     FeedbackTypes::EndJump,
        FeedbackTypes::PlayerDie,          FeedbackTypes::Upgrade,
    };

    bool ShouldApply(const IFeedbackObject& invoker, int id) const override;
};

}  // namespace game
