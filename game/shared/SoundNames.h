/*
 * Keeps the effect names in one place as compile-time strings, so that callers such as
 * SoundEffects::Strike pass a constant and a misspelt one fails to compile. The text itself is not
 * checked here: it has to match the sound content exactly.
 */
#pragma once

namespace game {

// The sound effects the game plays, as content/audio/Sounds.json names them. The music loops
// are named after the worlds' titles.
struct SoundNames {
    static constexpr const char* Footstep = "Footstep";
    static constexpr const char* Punch = "Punch";
    static constexpr const char* Kick = "Kick";
    static constexpr const char* KnockOut = "KnockOut";
    static constexpr const char* Chain = "Chain";
    static constexpr const char* GunShot = "GunShot";
    static constexpr const char* BulletHit = "BulletHit";
    static constexpr const char* Gem = "Gem";
    static constexpr const char* Coin = "Coin";
    static constexpr const char* CoinSpawn = "CoinSpawn";
    static constexpr const char* GatePunch = "GatePunch";
    static constexpr const char* GateOpen = "GateOpen";
    static constexpr const char* Confetti = "Confetti";
    static constexpr const char* Tap = "Tap";
    static constexpr const char* Countdown = "Countdown";
    static constexpr const char* Revive = "Revive";
    static constexpr const char* Upgrade = "Upgrade";
    static constexpr const char* Win = "Win";
    static constexpr const char* Lose = "Lose";

    // Lists the constants above for code that needs to go through them all. It is kept by hand: a
    // new constant left out here still compiles but is missing from the list.
    static constexpr const char* All[] = {
        Footstep,  Punch,    Kick,     KnockOut, Chain,     GunShot, BulletHit, Gem, Coin, CoinSpawn,
        GatePunch, GateOpen, Confetti, Tap,      Countdown, Revive,  Upgrade,   Win, Lose};
};

}  // namespace game
