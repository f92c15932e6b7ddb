#pragma once

#include "engine/core/Math.h"

namespace game {

class ICoinTarget;

// Coins the player earned, shown flying from where they were earned to a counter that counts them
// on arrival. The economy awards and the level's bonus end steer the flight through this; the
// currency bar's earn view is what the player sees of it.
class ICoinFlight {
  public:
    virtual ~ICoinFlight() = default;

    // Coins for `value` from a point in the world.
    virtual void Play(int value, const engine::vec3& impactPosition) = 0;
    // Where coins fly from now on, until reset to the currency bar.
    virtual void SetCoinTarget(ICoinTarget* target) = 0;
    virtual void ResetCoinTargetToDefault() = 0;
    // Coins are in flight.
    virtual bool IsBusy() const = 0;

  protected:
    ICoinFlight() = default;
    ICoinFlight(const ICoinFlight&) = default;
    ICoinFlight& operator=(const ICoinFlight&) = default;
};

}  // namespace game
