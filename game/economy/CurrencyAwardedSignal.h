#pragma once

namespace game {

// Fired when the player earns coins one by one in play (a gem reached the
// player); declared in the main scene with its subscribers optional.
struct CurrencyAwardedSignal {
    int amount = 0;

    int Amount() const { return amount; }
    void SetAmount(int value) { amount = value; }
};

}  // namespace game
