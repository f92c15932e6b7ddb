#pragma once

#include "engine/async/Promise.h"

namespace game {

// The in-level HUD as the level and its bonus end see it: the fever bar fills as enemies go down,
// shakes to refuse a finish without the bonus, and swells, pounds and pops away while the bonus
// is played. The gameplay screen is what the player sees of it.
class ILevelHud {
  public:
    virtual ~ILevelHud() = default;

    // The fever bar's target fill, 0..1.
    virtual void SetFeverProgress(float value) = 0;
    // Swells the bar (or brings it back to its size).
    virtual engine::Promise<> SetFeverBarActivated(bool isActive, bool instantly) = 0;
    virtual void PlayFeverBarPoundQuick() = 0;
    virtual void SetFeverBarStopPounding() = 0;
    virtual engine::Promise<> PlayHideFeverBar() = 0;
    // The bar refuses a finish without the bonus; resolves after half a second.
    virtual engine::Promise<> ShakeFeverBar() = 0;
    // Takes the whole HUD away; resolves once it is gone.
    virtual engine::Promise<> HideHud() = 0;

  protected:
    ILevelHud() = default;
    ILevelHud(const ILevelHud&) = default;
    ILevelHud& operator=(const ILevelHud&) = default;
};

}  // namespace game
