#pragma once

namespace game {

// The counter that shows the player's balance (the currency bar's): the economy snaps it to the new
// balance when a purchase spends coins, since nothing flies to it then.
class IBalanceCounter {
  public:
    virtual ~IBalanceCounter() = default;

    // Shows `value` at once; coins still flying from before are not counted on top of it.
    virtual void SetAmount(int value) = 0;

  protected:
    IBalanceCounter() = default;
    IBalanceCounter(const IBalanceCounter&) = default;
    IBalanceCounter& operator=(const IBalanceCounter&) = default;
};

}  // namespace game
